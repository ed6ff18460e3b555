#pragma once

#include <functional>
#include <string>
#include <variant>

namespace Tollgrove::WordGame {

/// "category_levels": the category whose levels to list.
struct CategoryLevelsData {
    std::string category;
};

/// "complete": whether completing the board earned a hint (the overlay's plus-one-hint mark).
struct CompleteOverlayData {
    bool hintAwarded = false;
};

/// "onboarding": what the tap after the last page does (start the level it was shown for); none
/// returns to the settings.
struct OnboardingData {
    std::function<void()> afterLastPage;
};

/// What a show request hands the screen it shows: nothing, or the one payload that screen reads. A
/// screen given another kind treats it as nothing.
using ScreenData = std::variant<std::monostate, CategoryLevelsData, CompleteOverlayData, OnboardingData>;

}  // namespace Tollgrove::WordGame
