#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

/// Plays sound clips on the current backend. One-shot plays overlap: a new play never cuts off one that
/// is still sounding.
class AudioSource : public Component {
public:
    TG_COMPONENT(AudioSource)

    /// Scales every play of this source, 0 to 1.
    float volume = 1.0f;

    /// Plays `clip` once at `volumeScale` x `volume`. A missing clip is logged; no backend, nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
};

}  // namespace Engine
