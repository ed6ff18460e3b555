#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

struct CategoryInfo;
class GameManager;

/// The level-complete overlay ("complete"), shown over the game screen with a bool as data: true when
/// completing the board earned a hint.
class UIScreenCompleteOverlay : public UIScreen {
public:
    TG_COMPONENT(UIScreenCompleteOverlay)

    Engine::Ref<Engine::Image> categoryIconImage;
    Engine::Ref<Engine::Text> categoryNameText;
    /// "Level n" ("YOUR BOARD" for a player's board), or "CATEGORY COMPLETE" on the card of a category's last
    /// level once every level of it is done; hidden for the daily puzzle.
    Engine::Ref<Engine::Text> categoryLevelText;
    /// The level line's colours and largest font size (scene settings): a level's number, and a
    /// completed category.
    Engine::Color levelTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color categoryCompleteColor{1.0f, 1.0f, 1.0f, 1.0f};
    float levelTextSize = 52.0f;
    /// The largest sizes of a player's board's title and code (long ones are drawn smaller to fit).
    float nameFontSize = 72.0f;
    float codeFontSize = 40.0f;
    /// The "+1 HINT" badge.
    Engine::Ref<Engine::GameObject> plusOneHintText;
    /// The card holding the texts, sized to them so that no empty band is left where a line is hidden.
    Engine::Ref<Engine::GameObject> card;

    /// The daily puzzle's result under the rest: its share line, "ShareButton" and "DoneButton".
    Engine::Ref<Engine::GameObject> dailyResult;
    Engine::Ref<Engine::Text> shareText;
    /// A player's board's the same way: its code ("ShareCode"), "ShareButton" (its link) and "DoneButton".
    Engine::Ref<Engine::GameObject> boardResult;
    Engine::Ref<Engine::Text> shareCode;
    static constexpr float kDailyResultHeight = 340.0f;

    /// The card's height and the badge's top (from the card's top) for the lines shown.
    struct Layout {
        float height;
        float badgeTop;
    };
    static Layout CardLayout(bool levelShown, bool badgeShown);

    void OnShowing(const ScreenData& data) override;
    /// True when the board just completed is the category's last level and every level of it is done.
    static bool CompletesCategory(const GameManager& manager, const CategoryInfo& category);
    /// Closes a card that waits (the daily's, a player's board's), as DONE does.
    void OnBackClicked() override;
    /// While a card waits for DONE; a level's card leaves on its own, and the back key goes under it.
    bool HoldsBackKey() const override;
    void OnDoneClicked();

    /// What the board result's SHARE hands over: the shown board's link in its text, or empty.
    std::string BoardShareText() const;

private:
    std::string shownCode;
    void ShowLevelLine(Engine::Text& level, const GameManager& manager, const CategoryInfo* info);
};

}  // namespace Tollgrove::WordGame
