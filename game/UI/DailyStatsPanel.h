#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

/// The main screen's daily puzzle stats ("StatsPanel"): days played, the current and best streak, the
/// days done without a hint, the last seven days, and the share line of the last puzzle done with its
/// `ShareButton`. It reads the record afresh each time it opens.
class DailyStatsPanel : public Engine::Component {
public:
    TG_COMPONENT(DailyStatsPanel)

    Engine::Ref<Engine::Text> playedText;
    Engine::Ref<Engine::Text> currentStreakText;
    Engine::Ref<Engine::Text> bestStreakText;
    Engine::Ref<Engine::Text> noHintText;
    /// The seven days ending today, oldest first: a mark each, and its weekday's letter.
    std::array<Engine::Ref<Engine::Image>, 7> dayMarks;
    std::array<Engine::Ref<Engine::Text>, 7> dayLetters;
    /// The line the share button sends, shown as it goes out; a hint to play while there is none.
    Engine::Ref<Engine::Text> shareText;
    Engine::Ref<Engine::GameObject> shareButton;
    /// Beside the share button, or alone in the middle while there is nothing to share.
    Engine::Ref<Engine::RectTransform> closeButton;
    /// CLOSE's x from the card's right end when it stands beside SHARE.
    float closeX = 0.0f;
    /// A day's mark: done, opened but not done, neither; and its letter's colour on them.
    Engine::Color completedColour{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color playedColour{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color noneColour{1.0f, 1.0f, 1.0f, 0.16f};
    Engine::Color letterOnMark{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color letterOnNone{1.0f, 1.0f, 1.0f, 1.0f};

    void Open();
    void Close();
    bool IsOpen() const { return gameObject()->ActiveSelf(); }

    void RemapReferences(Engine::ReferenceMap& map) override;
};

}  // namespace Tollgrove::WordGame
