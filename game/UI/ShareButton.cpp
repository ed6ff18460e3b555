/*
 * Hands the line supplied by `text` to the platform and shows the outcome on the button's label
 * for a while. `answeredAt` links the methods: OnClicked stores the game time of the answer, and
 * Update and OnDisable set it negative again, which means no answer is showing.
 */
#include "game/UI/ShareButton.h"

#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void ShareButton::Start() {
    if (Engine::Button* button = gameObject()->GetComponent<Engine::Button>()) button->onClick += [this] { OnClicked(); };
}

void ShareButton::OnClicked() {
    UISound::Click();
    const std::string shared = text ? text() : std::string();
    if (shared.empty()) return;
    Engine::Backend* backend = Engine::Backend::Current();
    const bool taken = backend != nullptr && backend->ShareText(shared);
    if (taken) {
        // Set only on success, so a refused share keeps the line that last went out.
        lastShared = shared;
    } else {
        Engine::Log::Warning("[ShareButton] The platform took nothing to share.");
    }
    UIText::Set(label.Get(), taken ? "COPIED" : "NOT COPIED");
    answeredAt = Engine::Clock::Get().GameTime();
}

void ShareButton::Update() {
    if (answeredAt < 0.0 || Engine::Clock::Get().GameTime() - answeredAt < kAnswerSeconds) return;
    answeredAt = -1.0;
    UIText::Set(label.Get(), idleLabel);
}

// Ends the answer early, so the button comes back with its idle label however soon it is shown
// again.
void ShareButton::OnDisable() {
    answeredAt = -1.0;
    UIText::Set(label.Get(), idleLabel);
}

}  // namespace Tollgrove::WordGame
