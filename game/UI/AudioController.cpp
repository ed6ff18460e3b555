#include "game/UI/AudioController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Game/GameManager.h"

namespace WordGame::Scripts::UI {

using Tollgrove::WordGame::GameManager;

void AudioController::Awake() {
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
}

void AudioController::Play(std::shared_ptr<Engine::AudioClip> AudioController::*clip) {
    AudioController* controller = instance.Get();
    // Without a game manager (screens tried on their own) there is no sound setting to allow it.
    if (controller == nullptr || !GameManager::Exists() || !GameManager::Instance()->SoundEnabled()) return;
    Engine::AudioSource* source = controller->audioSource.Get();
    if (source != nullptr && controller->*clip) source->PlayOneShot(controller->*clip);
}

void AudioController::PlayClickSfx() { Play(&AudioController::click); }
void AudioController::PlayMatchSfx() { Play(&AudioController::match); }
void AudioController::PlayWinSfx() { Play(&AudioController::win); }

}  // namespace WordGame::Scripts::UI
