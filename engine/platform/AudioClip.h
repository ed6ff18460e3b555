#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Backend.h"

namespace Engine {

/// A sound: 16-bit PCM samples (interleaved when stereo), their rate and channel count. Clips are shared
/// (`std::shared_ptr`) by the components that play them; a clip uploads itself to the current backend at
/// its first play, and again when another backend has become current.
class AudioClip {
public:
    /// Loads a packaged 16-bit PCM WAV resource ("sounds/click.wav"); none (logged) when it is missing or
    /// not such a file.
    static std::shared_ptr<AudioClip> Load(std::string_view resourceName);
    /// Parses the bytes of a WAV file; `name` is for messages.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string_view name);
    /// A clip of given samples; none (logged) when the rate or channel count is unusable.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int sampleRate, int channels,
                                                  std::string name = {});

    const std::string& Name() const { return name_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Length in seconds.
    double Length() const;

    /// The clip's id with `backend`, uploading it first if needed; 0 when the backend refused it.
    AudioClipId ClipFor(Backend& backend);

private:
    AudioClip() = default;

    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_ = 0;
    int channels_ = 0;
    Backend* uploadedTo_ = nullptr;
    AudioClipId id_ = 0;
};

}  // namespace Engine
