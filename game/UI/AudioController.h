#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "game/Flow/LevelFlow.h"

namespace WordGame::Scripts::UI {

/// Plays the game's three sound effects (click, match, win) as overlapping one-shots on the
/// `Engine::AudioSource` of its own object, each only while the game manager's sound setting is on.
/// Reached as `AudioController::Instance()`; a second controller removes its whole object when it wakes.
class AudioController : public Engine::Component, public Tollgrove::WordGame::LevelFlow::SoundsView {
public:
    TG_COMPONENT_NOCOPY(AudioController)

    // Scene settings.
    std::shared_ptr<Engine::AudioClip> click;
    std::shared_ptr<Engine::AudioClip> match;
    std::shared_ptr<Engine::AudioClip> win;

    /// The packaged clips the build synthesises.
    static constexpr std::string_view kClickClip = "sounds/click.wav";
    static constexpr std::string_view kMatchClip = "sounds/match.wav";
    static constexpr std::string_view kWinClip = "sounds/win.wav";

    /// The live controller, or nullptr.
    static AudioController* Instance() { return instance.Get(); }

    /// Loads the three packaged clips into `click`, `match` and `win` (a missing one is logged and stays
    /// empty).
    void LoadClips();

    void PlayClickSfx();
    void PlayMatchSfx() override;
    void PlayWinSfx() override;

    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

protected:
    void Awake() override;

private:
    /// Plays the clip of the registered controller, so a stray second one never sounds its own.
    static void Play(std::shared_ptr<Engine::AudioClip> AudioController::*clip);

    Engine::Ref<Engine::AudioSource> audioSource;
    static inline Engine::Ref<AudioController> instance;
};

}  // namespace WordGame::Scripts::UI
