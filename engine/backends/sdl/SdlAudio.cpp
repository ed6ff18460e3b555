#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Closing a device waits out the buffer being played and then two more for it to drain, even on SDL's
// dummy driver, which plays to nothing: 64 ms at 1024 frames, paid at the end of every headless run.
// Nothing needs feeding there, so a small buffer costs nothing and closes in about 6 ms.
int BufferFrames() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") == 0 ? 128 : 1024;
}

}  // namespace

SdlAudio::SdlAudio() {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, BufferFrames()) != 0) {
        Log::Warning(Concat("[SdlAudio] No sound: cannot open the audio device: ", Mix_GetError()));
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceRate_ = frequency;
    deviceFormat_ = format;
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
}

AudioClipId SdlAudio::CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                                 int channels) {
    if (!open_) return 0;
    if (samples == nullptr || sampleCount == 0 || sampleRate <= 0 || channels < 1 || channels > 2 ||
        sampleCount % static_cast<std::size_t>(channels) != 0 || sampleCount > (1u << 28)) {
        Log::Warning("[SdlAudio] Refused a clip with no samples or a bad rate or channel count.");
        return 0;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), sampleRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        Log::Warning(Concat("[SdlAudio] Cannot convert a clip: ", SDL_GetError()));
        return 0;
    }
    std::size_t bytes = sampleCount * sizeof(std::int16_t);
    Clip clip;
    clip.data.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(clip.data.data(), samples, bytes);
    cvt.buf = clip.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning(Concat("[SdlAudio] Cannot convert a clip: ", SDL_GetError()));
        return 0;
    }
    std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    clip.data.resize(converted);
    clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(converted));
    if (clip.chunk == nullptr) {
        Log::Warning(Concat("[SdlAudio] Cannot load a clip: ", Mix_GetError()));
        return 0;
    }
    AudioClipId id = nextClip_++;
    clips_.emplace(id, std::move(clip));
    return id;
}

void SdlAudio::Play(AudioClipId clip, float volume) {
    if (!open_) return;
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    if (!(volume > 0.0f)) return;
    // The volume is set on a free channel before the play starts, so no part of it mixes at another level.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        if (!reportedBusy_) Log::Warning("[SdlAudio] Every sound channel is busy; a sound was dropped.");
        reportedBusy_ = true;
        return;
    }
    float clamped = volume > 1.0f ? 1.0f : volume;
    Mix_Volume(channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.chunk, 0) < 0) {
        Log::Warning(Concat("[SdlAudio] Cannot play a clip: ", Mix_GetError()));
    }
}

}  // namespace Engine
