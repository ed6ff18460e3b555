#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

class GameManager;

/// The main screen's daily puzzle button: locked with a count-down ("hh:mm:ss") until the next daily
/// puzzle, open once the local clock has passed the lock time, and then it starts the puzzle. Locked, it
/// looks faded (its button's disabled tint) but still answers a tap: the count-down reads "NEXT PUZZLE IN
/// hh:mm:ss" for a few seconds. The lock and its count-down are read as the level flow reads them
/// (`DailySchedule`).
class DailyPuzzleButton : public Engine::Component {
public:
    TG_COMPONENT(DailyPuzzleButton)

    /// The game manager whose progress it shows, handed by its screen (or the scene).
    Engine::Ref<GameManager> gameManager;

    Engine::Ref<Engine::Text> timeText;
    /// "DAILY PUZZLE": centred on the button while it is open, raised above the count-down while locked.
    Engine::Ref<Engine::Text> label;
    /// The label's anchored y in either state.
    float labelOpenY = 0.0f;
    float labelLockedY = 0.0f;
    /// "STREAK n": the player's current run of days with the daily puzzle done.
    Engine::Ref<Engine::Text> streakText;
    /// The button on this object, taken at start.
    Engine::Ref<Engine::Button> button;

    /// How long a tap on the locked button keeps its longer answer up, in seconds.
    static constexpr double kAnswerSeconds = 3.0;

    bool Locked() const { return locked; }

    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    void OnClicked();
    void ApplyLook();

    bool locked = false;
    bool lookKnown = false;
    Engine::Color openColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t shownStreak = -1;
    double answeredAt = -1.0;  ///< game time of the last tap while locked; negative: none showing
    Engine::Subscription clicked;
};

}  // namespace Tollgrove::WordGame
