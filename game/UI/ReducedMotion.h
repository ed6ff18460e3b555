#pragma once

namespace Tollgrove::WordGame {

/// The player's reduced-motion choice, stored with the settings under "reducedMotion" (1 on, 0 off).
/// Until the player has chosen, the system's preference stands (a browser's `prefers-reduced-motion`;
/// off on the desktop). The tween engine carries it out (`Tween::SetReducedMotion`).
class ReducedMotion {
public:
    static constexpr const char* kStorageKey = "reducedMotion";

    /// The stored choice, else the system's preference.
    static bool Wanted();
    /// Reads the choice and hands it to the tween engine; done once at start-up.
    static void Apply();
    /// Stores the player's choice and carries it out from the next step on.
    static void Set(bool on);
};

}  // namespace Tollgrove::WordGame
