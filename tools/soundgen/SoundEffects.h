#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's sound effects (mono, 44100 Hz, 16-bit PCM): click.wav, match.wav, win.wav, nope.wav (a traced non-word), refused.wav (a word on tiles that would strand the
// rest), pop.wav (a found word's letters landing) and tick1.wav ... tick8.wav (a letter joining a chain,
// rising in pitch with the chain's length). The sounds are short and soft: every note has a gentle attack
// and an exponential decay, and each clip is scaled so its peak stays well below full scale (no clipping).
namespace Tollgrove::SoundEffects {

/// The sample rate of every clip (mono, 16-bit).
inline constexpr int kRate = 44100;

struct Clip {
    std::string fileName;  // as the game loads it from its sounds folder
    std::vector<std::int16_t> pcm;
};

/// Synthesises every clip; the same every time. soundgen writes them as files for the desktop build,
/// and the browser build makes them at start instead of downloading them.
std::vector<Clip> Make();

/// Writes a clip as a 16-bit PCM WAV file; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& pcm);

}  // namespace Tollgrove::SoundEffects
