#include "tools/soundgen/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Tollgrove::SoundEffects {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.6;  // of full scale

struct Note {
    double startSeconds;
    double frequency;
    double lengthSeconds;
    double decayPerSecond;  // exponential decay rate
    double gain;
    double endFrequency = 0.0;  // glides there over the note when set
};

std::vector<double> Render(const std::vector<Note>& notes, double totalSeconds, double attackSeconds) {
    std::vector<double> out(static_cast<std::size_t>(totalSeconds * kRate), 0.0);
    for (const Note& note : notes) {
        auto first = static_cast<std::size_t>(note.startSeconds * kRate);
        auto count = static_cast<std::size_t>(note.lengthSeconds * kRate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double attack = t < attackSeconds ? t / attackSeconds : 1.0;
            double release = std::min(1.0, (note.lengthSeconds - t) / 0.01);  // 10 ms fade to silence
            double envelope = attack * release * std::exp(-note.decayPerSecond * t);
            // The phase of a linear glide is the integral of its frequency.
            const double glide =
                note.endFrequency > 0.0 ? (note.endFrequency - note.frequency) / note.lengthSeconds : 0.0;
            double phase = 2.0 * kPi * (note.frequency * t + 0.5 * glide * t * t);
            // A soft tone: the fundamental with a little of the second and third harmonics.
            double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
            out[first + i] += note.gain * envelope * tone;
        }
    }
    return out;
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& samples, double peakOfFullScale) {
    double peak = 1e-9;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] / peak * peakOfFullScale * 32767.0));
    }
    return pcm;
}

void PutU32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<Clip> Make() {
    // Click: one short, quickly decaying high note (~40 ms).
    std::vector<double> click = Render({{0.0, 1400.0, 0.040, 90.0, 1.0}}, 0.040, 0.002);
    // Match: two rising notes, E5 then A5 (~250 ms).
    std::vector<double> match =
        Render({{0.0, 659.25, 0.13, 14.0, 1.0}, {0.11, 880.0, 0.14, 12.0, 1.0}}, 0.25, 0.006);
    // Win: an arpeggio C5 E5 G5 C6 with a held last note (~700 ms).
    std::vector<double> win = Render({{0.00, 523.25, 0.30, 6.0, 0.8},
                                      {0.11, 659.25, 0.30, 6.0, 0.8},
                                      {0.22, 783.99, 0.30, 6.0, 0.8},
                                      {0.33, 1046.50, 0.37, 5.0, 0.9}},
                                     0.70, 0.008);
    // The answers to a trace the board does not take are low and quiet: they say "no", not "wrong".
    // Not a word: two low notes stepping down (~190 ms).
    std::vector<double> nope = Render({{0.0, 246.94, 0.09, 18.0, 1.0}, {0.08, 196.0, 0.11, 16.0, 1.0}}, 0.19, 0.008);
    // Refused: one low note bending down, softer and rounder (~160 ms).
    std::vector<double> refused = Render({{0.0, 293.66, 0.16, 14.0, 1.0, 220.0}}, 0.16, 0.012);
    // Pop: a quick bright glide down (~60 ms).
    std::vector<double> pop = Render({{0.0, 1175.0, 0.06, 50.0, 1.0, 587.0}}, 0.06, 0.002);
    struct Out {
        std::string name;
        std::vector<double> samples;
        double peak;
    };
    std::vector<Out> outputs = {{"click.wav", click, kPeak},    {"match.wav", match, kPeak},
                                {"win.wav", win, kPeak},        {"nope.wav", nope, 0.35},
                                {"refused.wav", refused, 0.35}, {"pop.wav", pop, 0.4}};
    // Ticks: up a major pentatonic scale from A4, one step per letter of the chain (~30 ms each).
    const double steps[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int k = 0; k < 8; ++k) {
        const double frequency = 440.0 * std::pow(2.0, steps[k] / 12.0);
        outputs.push_back({"tick" + std::to_string(k + 1) + ".wav",
                           Render({{0.0, frequency, 0.03, 110.0, 1.0}}, 0.03, 0.002), 0.3});
    }
    std::vector<Clip> clips;
    for (const Out& o : outputs) clips.push_back({o.name, ToPcm(o.samples, o.peak)});
    return clips;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kRate);
    PutU32(out, kRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (std::int16_t s : pcm) PutU16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out.flush());
}

}  // namespace Tollgrove::SoundEffects
