/*
 * Turns WAV bytes or ready-made samples into a shared clip and hands it to a backend on demand.
 * Load fetches the resource and passes its bytes to FromWav, which walks the chunks, checks the
 * format and decodes the samples; FromSamples then makes the last checks and builds the object. A
 * failure along this path is logged and comes back as a null pointer. ClipFor does the upload
 * later, at the first request from a backend, and keeps the id for the next ones.
 */
#include "engine/platform/AudioClip.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace Engine {

namespace {

// Little-endian: the bytes 44 AC 00 00 give 0xAC44 = 44100. The cast to unsigned char keeps a byte
// of 0x80 or more from being sign-extended over the higher bits. The caller makes sure that four
// bytes exist at `at`.
std::uint32_t ReadU32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t ReadU16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int tag = 0;
};

constexpr int kPcmTag = 1;
constexpr int kExtensibleTag = 0xFFFE;

}  // namespace

double AudioClip::Length() const {
    if (sampleRate_ <= 0 || channels_ <= 0) return 0.0;
    // Samples count every channel, so 88200 stereo samples at 44100 Hz last 88200 / 2 / 44100 = 1
    // second.
    return static_cast<double>(samples_.size()) / channels_ / sampleRate_;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int sampleRate, int channels,
                                                  std::string name) {
    // The channel range is tested before the remainder is taken, so the division never sees zero.
    // The remainder rejects stereo data that ends in half a frame.
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 2 ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Warning(Concat("[AudioClip] Unusable clip \"", name, "\": ", channels, " channels at ", sampleRate, " Hz."));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string_view name) {
    auto fail = [&](std::string_view why) {
        Log::Warning(Concat("[AudioClip] Cannot read the sound \"", name, "\": ", why));
        return std::shared_ptr<AudioClip>();
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return fail("not a WAV file.");
    }
    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    std::size_t at = 12;
    // Chunk sizes come from the file: each is checked against what is left before it is used.
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::size_t size = ReadU32(bytes, at + 4);
        at += 8;
        // Compared with the bytes left, not as `at + size`, which could wrap where size_t is 32
        // bits; the loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - at) return fail("a chunk runs past the end of the file.");
        if (id == "fmt ") {
            if (size < 16) return fail("the format chunk is too short.");
            format = WavFormat{ReadU16(bytes, at + 2), static_cast<int>(ReadU32(bytes, at + 4)), ReadU16(bytes, at + 14),
                               ReadU16(bytes, at)};
            // The extensible format keeps the real tag in the first two bytes of its sub-format
            // field, at offset 24, hence the 26 bytes required.
            if (format->tag == kExtensibleTag && size >= 26) format->tag = ReadU16(bytes, at + 24);
        } else if (id == "data") {
            data = bytes.substr(at, size);
        }
        at += size + (size & 1);  // chunks are padded to an even length
    }
    if (!format || !data) return fail("no format or no data chunk.");
    if (format->tag != kPcmTag || format->bits != 16) return fail("only 16-bit PCM is supported.");
    if (format->channels < 1 || format->channels > 2) return fail("only mono and stereo are supported.");
    std::size_t frameBytes = 2 * static_cast<std::size_t>(format->channels);
    // Whole frames only: 10 bytes of stereo hold two 4-byte frames, so 4 samples are read and the
    // last 2 bytes dropped.
    std::size_t count = (data->size() / frameBytes) * static_cast<std::size_t>(format->channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(ReadU16(*data, 2 * i));
    return FromSamples(std::move(samples), format->sampleRate, format->channels, std::string(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourceName) {
    std::optional<std::string> bytes = Resources::LoadText(resourceName);
    if (!bytes) {
        Log::Warning(Concat("[AudioClip] No sound resource \"", resourceName, "\"."));
        return nullptr;
    }
    return FromWav(*bytes, resourceName);
}

AudioClipId AudioClip::ClipFor(Backend& backend) {
    if (uploadedTo_ != &backend) {
        // Set before the upload, so a refusal (id 0) is remembered too and the same backend is not
        // asked again at every play.
        uploadedTo_ = &backend;
        id_ = samples_.empty() ? 0 : backend.CreateClip(samples_.data(), samples_.size(), sampleRate_, channels_);
    }
    return id_;
}

}  // namespace Engine
