#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Core/SingletonComponent.h"

namespace Tollgrove::WordGame {

/// Holds an action that reads a resource pack the platform is still fetching (the browser's content
/// packs) until the pack is in: meanwhile its panel says "LOADING…" over every screen and takes the
/// taps. A fetch that fails ends the wait too: the action then finds the files missing and says so, as
/// it would for any missing file. Reached as `PackWait::Instance()`; it lives on an object that stays
/// active, its panel a child shown only while it waits.
class PackWait : public SingletonComponent<PackWait> {
public:
    TG_COMPONENT_NOCOPY(PackWait)

    Engine::Ref<Engine::GameObject> panel;

    /// Runs `action` now when the pack is not being fetched (or no wait is in the scene), else once the
    /// fetch has ended. A wait that starts while another is on replaces its action.
    static void Then(const std::string& pack, std::function<void()> action);
    bool IsWaiting() const { return static_cast<bool>(action); }

protected:
    void Update() override;

private:
    std::string pack;
    std::function<void()> action;
};

}  // namespace Tollgrove::WordGame
