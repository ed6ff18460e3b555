#include "game/UI/ReducedMotion.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/UI/Tween.h"

namespace Tollgrove::WordGame {

bool ReducedMotion::Wanted() {
    // Only a choice the player made is stored, so a system preference changed later still counts.
    if (!Engine::Settings::HasKey(kStorageKey)) return Engine::Application::PrefersReducedMotion();
    return Engine::Settings::GetInt(kStorageKey, 0) == 1;
}

void ReducedMotion::Apply() { Tween::SetReducedMotion(Wanted()); }

void ReducedMotion::Set(bool on) {
    Engine::Settings::SetInt(kStorageKey, on ? 1 : 0);
    Tween::SetReducedMotion(on);
}

}  // namespace Tollgrove::WordGame
