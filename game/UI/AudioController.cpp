/*
 * Keeps one controller registered as the live one and lets the static play calls sound its clips.
 * A call goes through `Playing()`, which finds that controller and asks the game manager's sound
 * setting, then through `PlayOn`, which hands the clip to the source fetched in `Awake()`. With no
 * controller, manager, source or clip the call does nothing, so callers need no checks of their
 * own.
 */
#include "game/UI/AudioController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Flow/GameManager.h"

namespace WordGame::Scripts::UI {

using Tollgrove::WordGame::GameManager;

void AudioController::Awake() {
    // A second controller takes its whole object with it and returns before `instance` is
    // overwritten, so the first stays registered.
    if (AudioController* current = instance.Get(); current != nullptr && current != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    audioSource = gameObject()->GetComponent<Engine::AudioSource>();
    if (!audioSource) Engine::Log::Warning("[AudioController] No AudioSource on this object; no sound plays.");
}

void AudioController::LoadClips() {
    click = Engine::AudioClip::Load(kClickClip);
    match = Engine::AudioClip::Load(kMatchClip);
    win = Engine::AudioClip::Load(kWinClip);
    notAWord = Engine::AudioClip::Load(kNotAWordClip);
    refused = Engine::AudioClip::Load(kRefusedClip);
    pop = Engine::AudioClip::Load(kPopClip);
    for (int k = 0; k < kTickCount; ++k)
        ticks[static_cast<std::size_t>(k)] = Engine::AudioClip::Load(Engine::Concat(kTickClipPrefix, k + 1, ".wav"));
}

AudioController* AudioController::Playing() {
    AudioController* controller = instance.Get();
    // Without a game manager (screens tried on their own) there is no sound setting to allow it.
    const GameManager* manager = controller != nullptr ? controller->gameManager.Get() : nullptr;
    if (manager == nullptr || !manager->SoundEnabled()) return nullptr;
    return controller;
}

void AudioController::PlayOn(const std::shared_ptr<Engine::AudioClip>& clip) {
    Engine::AudioSource* source = audioSource.Get();
    if (source != nullptr && clip) source->PlayOneShot(clip);
}

// Takes a pointer to a member because a static call has no object yet: the clip is read from
// whichever controller `Playing()` returns.
void AudioController::Play(std::shared_ptr<Engine::AudioClip> AudioController::*clip) {
    if (AudioController* controller = Playing()) controller->PlayOn(controller->*clip);
}

void AudioController::PlayClickSfx() { Play(&AudioController::click); }
void AudioController::PlayMatchSfx() { Play(&AudioController::match); }
void AudioController::PlayWinSfx() { Play(&AudioController::win); }
void AudioController::PlayNotAWordSfx() { Play(&AudioController::notAWord); }
void AudioController::PlayRefusedSfx() { Play(&AudioController::refused); }
void AudioController::PlayPopSfx() { Play(&AudioController::pop); }

void AudioController::PlayTickSfx(int chainLength) {
    // Clamped before the subtraction, so the index stays within 0 to 7: length 0 gives 0, 3 gives
    // 2 and 12 gives 7.
    const int k = std::clamp(chainLength, 1, kTickCount) - 1;
    if (AudioController* controller = Playing()) controller->PlayOn(controller->ticks[static_cast<std::size_t>(k)]);
}

}  // namespace WordGame::Scripts::UI
