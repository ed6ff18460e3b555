#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "game/Flow/LevelFlow.h"

namespace Tollgrove::WordGame {
class GameManager;
}

namespace WordGame::Scripts::UI {

/// Plays the game's sound effects (click, match, win, the answers to a trace, the pop of landing letters
/// and the ticks of a growing chain) as overlapping one-shots on the
/// `Engine::AudioSource` of its own object, each only while the game manager's sound setting is on.
/// Reached as `AudioController::Instance()`; a second controller removes its whole object when it wakes.
class AudioController : public Engine::Component, public Tollgrove::WordGame::LevelFlow::SoundsView {
public:
    TG_COMPONENT_NOCOPY(AudioController)

    // Scene settings.
    /// The game manager whose sound setting allows the sounds, handed by the scene; without one (screens
    /// tried on their own) nothing sounds.
    Engine::Ref<Tollgrove::WordGame::GameManager> gameManager;
    std::shared_ptr<Engine::AudioClip> click;
    std::shared_ptr<Engine::AudioClip> match;
    std::shared_ptr<Engine::AudioClip> win;
    std::shared_ptr<Engine::AudioClip> notAWord;
    std::shared_ptr<Engine::AudioClip> refused;
    std::shared_ptr<Engine::AudioClip> pop;
    /// One per chain length from 1 up, each a step higher; longer chains repeat the last.
    static constexpr int kTickCount = 8;
    std::array<std::shared_ptr<Engine::AudioClip>, kTickCount> ticks;

    /// The packaged clips the build synthesises.
    static constexpr std::string_view kClickClip = "sounds/click.wav";
    static constexpr std::string_view kMatchClip = "sounds/match.wav";
    static constexpr std::string_view kWinClip = "sounds/win.wav";
    static constexpr std::string_view kNotAWordClip = "sounds/nope.wav";
    static constexpr std::string_view kRefusedClip = "sounds/refused.wav";
    static constexpr std::string_view kPopClip = "sounds/pop.wav";
    /// "sounds/tick1.wav" ... "sounds/tick8.wav".
    static constexpr std::string_view kTickClipPrefix = "sounds/tick";

    /// The live controller, or nullptr.
    static AudioController* Instance() { return instance.Get(); }

    /// Loads the packaged clips (a missing one is logged and stays empty).
    void LoadClips();

    void PlayClickSfx();
    void PlayMatchSfx() override;
    void PlayWinSfx() override;
    void PlayNotAWordSfx();
    void PlayRefusedSfx();
    void PlayPopSfx();
    /// The tick of a letter joining a chain that is now `chainLength` letters long.
    void PlayTickSfx(int chainLength);

    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

protected:
    void Awake() override;

private:
    /// Plays the clip of the registered controller, so a stray second one never sounds its own.
    static void Play(std::shared_ptr<Engine::AudioClip> AudioController::*clip);
    /// The registered controller while the sound setting lets it play, else nullptr.
    static AudioController* Playing();
    void PlayOn(const std::shared_ptr<Engine::AudioClip>& clip);

    Engine::Ref<Engine::AudioSource> audioSource;
    static inline Engine::Ref<AudioController> instance;
};

}  // namespace WordGame::Scripts::UI
