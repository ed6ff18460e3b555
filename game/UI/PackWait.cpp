/*
 * Runs an action at once, or keeps it with its pack's name until a poll in Update finds the fetch
 * over.
 */
#include "game/UI/PackWait.h"

#include <utility>

#include "engine/platform/ResourcePacks.h"

namespace Tollgrove::WordGame {

void PackWait::Then(const std::string& pack, std::function<void()> action) {
    PackWait* wait = Exists() ? Instance() : nullptr;
    if (wait == nullptr || Engine::ResourcePacks::Poll(pack) != Engine::ResourcePacks::State::Loading) {
        action();
        return;
    }
    wait->pack = pack;
    wait->action = std::move(action);
    if (Engine::GameObject* shown = wait->panel.Get()) shown->SetActive(true);
}

void PackWait::Update() {
    if (!action || Engine::ResourcePacks::Poll(pack) == Engine::ResourcePacks::State::Loading) return;
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    std::function<void()> run = std::move(action);
    // Emptied before the call, because the action may itself start a new wait through Then, and
    // clearing afterwards would wipe that one.
    action = nullptr;
    run();
}

}  // namespace Tollgrove::WordGame
