/*
 * Steps through the instruction pages on taps and hands over to the next screen at the end.
 * `index` is the page in front, and `act` is what to run on leaving; both are set anew by
 * `OnShowing`, which must run before the first tap counts. Taps past the last page and the back
 * key meet in `Leave`.
 */
#include "game/UI/UIScreenOnboarding.h"

#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"

namespace Tollgrove::WordGame {

void UIScreenOnboarding::OnShowing(const ScreenData& data) {
    const auto* onboarding = std::get_if<OnboardingData>(&data);
    // Any other kind of data empties `act`, so an action from an earlier showing cannot run again.
    act = onboarding != nullptr ? onboarding->afterLastPage : std::function<void()>{};
    index = 0;
    for (const auto& page : instructions) {
        if (page.Get() == nullptr) continue;
        // Pages slid in earlier go back to the centre before all but the first are hidden.
        if (Engine::RectTransform* rect = page->RectT()) rect->SetAnchoredPosition({0.0f, 0.0f});
        page->gameObject()->SetActive(false);
    }
    if (!instructions.empty() && instructions.front().Get() != nullptr) instructions.front()->gameObject()->SetActive(true);
}

void UIScreenOnboarding::OnPointerClick(const Engine::PointerEventData& eventData) {
    (void)eventData;
    UIScreenController* controller = UIScreenController::Instance();
    // A tap during a slide would start the level while the screen change it asks for is dropped.
    if (controller == nullptr || controller->IsAnimating()) return;
    UISound::Click();
    ++index;
    // With three pages, the first two taps bring in pages 1 and 2; the third makes `index` 3 and
    // leaves.
    if (index < static_cast<int>(instructions.size())) {
        UIScreen* page = instructions[static_cast<std::size_t>(index)].Get();
        if (page == nullptr) return;
        page->gameObject()->SetActive(true);
        // Later pages are drawn above the earlier ones, which stay active underneath.
        page->transform()->SetAsLastSibling();
        controller->ShowUIScreen(page, true, false, TweenStyle::EaseOut);
        return;
    }
    Leave();
}

void UIScreenOnboarding::OnBackClicked() { Leave(); }

void UIScreenOnboarding::Leave() {
    UIScreenController* controller = UIScreenController::Instance();
    // Checked here too, because the back key arrives without passing the check in
    // `OnPointerClick`.
    if (controller == nullptr || controller->IsAnimating()) return;
    if (act) {
        act();
        return;
    }
    controller->Show(UIScreenController::SettingsScreenId, {.fromLeft = true});
}

void UIScreenOnboarding::RemapReferences(Engine::ReferenceMap& map) {
    UIScreen::RemapReferences(map);
    for (auto& page : instructions) map.Remap(page);
}

}  // namespace Tollgrove::WordGame
