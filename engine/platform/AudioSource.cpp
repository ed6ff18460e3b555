/*
 * Plays a clip by getting its id from the clip itself, which uploads on first use, and passing
 * that id to the current backend with the final level.
 */
#include "engine/platform/AudioSource.h"

#include <algorithm>

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioClip.h"

namespace Engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[AudioSource] PlayOneShot was called without a clip.");
        return;
    }
    Backend* backend = Backend::Current();
    if (backend == nullptr) return;
    AudioClipId id = clip->ClipFor(*backend);
    if (id == 0) return;
    // Each factor is clamped before multiplying, so volume 2 with scale 0.5 gives 0.5, not 1.
    float level = std::clamp(volume, 0.0f, 1.0f) * std::clamp(volumeScale, 0.0f, 1.0f);
    backend->PlayClip(id, level);
}

}  // namespace Engine
