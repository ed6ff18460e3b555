#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"

struct Mix_Chunk;

namespace Engine {

/// Sound through SDL2_mixer: clips are converted once to the device format, and every play takes a free
/// mixer channel, so plays overlap instead of cutting each other off.
class SdlAudio {
public:
    static constexpr int kChannels = 16;

    /// Opens the audio device (SDL's audio subsystem must be started); `Ok()` says whether it worked.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return open_; }
    AudioClipId CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate, int channels);
    void Play(AudioClipId clip, float volume);

private:
    struct Clip {
        std::vector<std::uint8_t> data;  // in the device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    bool open_ = false;
    int deviceRate_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::unordered_map<AudioClipId, Clip> clips_;
    AudioClipId nextClip_ = 1;
    bool reportedBusy_ = false;
};

}  // namespace Engine
