/*
 * Builds the two screens that show a scrolling list of cards, one for categories and one for
 * levels. Both go the same way: Screen makes the header and the TurnedLayout, List adds the scroll
 * view and registers its wider placement there, and Card starts the item template that the build
 * method fills and hands to the screen. Screen must therefore run before the one-argument List.
 * The screens receive a container and a template here, and no items are created.
 */
#include "game/Scene/ListScreenBuilder.h"

#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
// Distance from the screen's top edge to the list. The title ends at 35 + 130 = 165, which leaves
// 35 between them.
constexpr float kHeader = 200.0f;
constexpr float kCardWidth = 960.0f;
constexpr float kCardHeight = 170.0f;
constexpr float kIcon = 130.0f;
constexpr float kTurnedCardWidth = 1300.0f;
}  // namespace

// Both back and titleText are outputs, overwritten here whatever they held, so that the caller can
// bind the button and store the title.
Engine::GameObject* ListScreenBuilder::Screen(Engine::GameObject* canvas, const std::string& id,
                                              const std::string& title, Engine::Button*& back,
                                              Engine::Text*& titleText) {
    Engine::GameObject* screen = W::Ui(id, canvas);
    W::Stretch(screen);
    back = W::MakeButton("BackButton", screen, W::kCard, "\u2190", W::kTitle, W::kCream);
    // The button shows only an arrow character, so it needs a name that can be read out.
    back->gameObject()->AddComponent<Engine::AccessibleLabel>()->SetName("Back");
    // The x offset is that of the button's middle: 540 less 40 and half the button puts its left
    // edge 500 left of the canvas's centre line, however wide the canvas is.
    W::Place(back->gameObject(), {0.5f, 1.0f}, {-(540.0f - 40.0f - Look::kControl / 2.0f), -30.0f},
             {Look::kControl, Look::kControl});
    titleText = W::Label("Title", screen, title, W::kTitle, W::kCream);
    W::Place(titleText->gameObject(), {0.5f, 1.0f}, {0.0f, -35.0f}, {640.0f, 130.0f});
    // Turned, the back button keeps to the canvas's corner.
    screen->AddComponent<TurnedLayout>()->Add(
        back->gameObject()->GetRectTransform(),
        TurnedLayout::Placement::At({0.0f, 1.0f}, {Look::kMargin, -30.0f}, {Look::kControl, Look::kControl}));
    return screen;
}

Engine::Transform* ListScreenBuilder::List(Engine::GameObject* screen) {
    // What comes back is the content; the list object is two levels up, above the viewport. The
    // climb through the parents below depends on that nesting.
    Engine::Transform* content = List(screen, kHeader, kCardWidth, 24.0f);
    // Turned, the cards are wider: the canvas is at least 1560 wide.
    Engine::RectTransform* list = content->Parent()->Parent()->gameObject()->GetRectTransform();
    // Starts from the upright placement and changes the width alone, to 1300 + 40 = 1340 instead
    // of 1000. On a canvas 1560 wide that leaves 110 at either side.
    TurnedLayout::Placement wide = TurnedLayout::Placement::Of(*list);
    wide.size.x = kTurnedCardWidth + 40.0f;
    // The screen must come from Screen, which adds the TurnedLayout fetched here.
    screen->GetComponent<TurnedLayout>()->Add(list, wide);
    return content;
}

Engine::Transform* ListScreenBuilder::List(Engine::GameObject* screen, float top, float cardWidth, float spacing) {
    Engine::GameObject* list = W::Ui("List", screen);
    Engine::RectTransform* rect = list->GetRectTransform();
    // Anchored over the parent's full height on its centre line, so the list grows and shrinks
    // with the screen's height but keeps its width.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -top});
    // The height is the parent's less top and 30: with a top of 200 on a screen 1920 high it is
    // 1690, ending 30 above the bottom. The extra 40 of width makes room for the side padding, so
    // that the cards keep cardWidth.
    rect->SetSizeDelta({cardWidth + 40.0f, -top - 30.0f});
    // The list's own area takes the drags between the cards.
    W::AddImage(list, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* scroll = list->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* viewport = W::Ui("Viewport", list);
    W::Stretch(viewport);
    // Cuts off cards scrolled beyond the viewport, which would otherwise be drawn over the header.
    viewport->AddComponent<Engine::RectMask>();
    Engine::GameObject* content = W::Ui("Content", viewport);
    Engine::RectTransform* contentRect = content->GetRectTransform();
    // Pinned to the viewport's top edge with the pivot there too, so the content extends downwards
    // as cards are added.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    auto* layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetPadding({20.0f, 20.0f, 10.0f, 40.0f});
    // Cards take their width from the content, so widening the list for a turned screen widens
    // them as well.
    layout->SetChildForceExpandWidth(true);
    // The content's height follows its cards, which gives the scroll view its range. Three cards
    // of 170 with a spacing of 24 take 558, plus the padding.
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetViewport(viewport->GetRectTransform());
    scroll->SetContent(contentRect);
    return content->transform();
}

Engine::GameObject* ListScreenBuilder::Card(const std::string& name, Engine::Transform* templates) {
    Engine::GameObject* card = W::Ui(name, templates);
    card->GetRectTransform()->SetSizeDelta({kCardWidth, kCardHeight});
    auto* element = card->AddComponent<Engine::LayoutElement>();
    // Tells the layout group how high to make the card when it stacks the items, and enters the
    // height the content is fitted to.
    element->SetPreferredHeight(kCardHeight);
    W::AddCard(card, W::kCard);
    card->AddComponent<Engine::Button>();
    return card;
}

// The completed mark is a green disc with a check; the locked one a grey disc with a lock.
Engine::GameObject* ListScreenBuilder::Mark(const std::string& name, Engine::GameObject* card, bool locked) {
    // Created on the first call and shared by later marks, since both kinds use the same disc and
    // differ in tint and glyph.
    static const std::shared_ptr<Engine::Sprite> discSprite = Engine::SpriteFactory::Circle(96.0f, 2.0f);
    Engine::Image* disc = W::Picture(name, card, discSprite, locked ? W::kLocked : W::kCompleted);
    W::Place(disc->gameObject(), {1.0f, 0.5f}, {-36.0f, 0.0f}, {96.0f, 96.0f});
    Engine::Image* glyph = W::Picture("Glyph", disc->gameObject(),
                                      locked ? Engine::SpriteFactory::LockMark(60.0f) : Engine::SpriteFactory::CheckMark(60.0f),
                                      W::kPrimaryLabel);
    W::Centre(glyph->gameObject(), {0.0f, 0.0f}, {60.0f, 60.0f});
    // The glyph is a child of the disc, so switching the returned object shows or hides the whole
    // mark.
    return disc->gameObject();
}

UIScreenCategories* ListScreenBuilder::BuildCategories(Engine::GameObject* canvas, Engine::Transform* templates) {
    Engine::Button* back = nullptr;
    Engine::Text* title = nullptr;
    Engine::GameObject* object =
        Screen(canvas, std::string(UIScreenController::CategoriesScreenId), "CATEGORIES", back, title);
    auto* screen = object->AddComponent<UIScreenCategories>();
    screen->id = std::string(UIScreenController::CategoriesScreenId);
    W::Title(screen, {title});
    // The cast makes the target's type match the class of the method pointer, which is UIScreen
    // and not the derived screen.
    W::Bind(back, static_cast<UIScreen*>(screen), &UIScreen::OnBackClicked);
    screen->categoriesListContainer = List(object);

    Engine::GameObject* card = Card("CategoryListItem", templates);
    auto* item = card->AddComponent<CategoryListItem>();
    Engine::Image* icon = W::Picture("IconImage", card, nullptr);
    // The icon covers 20 to 150 from the card's left edge, so the texts starting at 180 clear it
    // by 30.
    W::Place(icon->gameObject(), {0.0f, 0.5f}, {20.0f, 0.0f}, {kIcon, kIcon});
    item->iconImage = icon;
    Engine::Text* name = W::Label("CategoryText", card, "", W::kButton, W::kCream, Engine::TextAnchor::MiddleLeft);
    W::Place(name->gameObject(), {0.0f, 1.0f}, {180.0f, -20.0f}, {620.0f, 70.0f});
    item->categoryText = name;
    Engine::Text* info = W::Label("InfoText", card, "", W::kSmall, W::kSecondaryText, Engine::TextAnchor::MiddleLeft);
    // The name takes the card's top 20 + 70 = 90 and this line the bottom 25 + 55 = 80, which
    // together fill the height of 170 without overlapping.
    W::Place(info->gameObject(), {0.0f, 0.0f}, {180.0f, 25.0f}, {640.0f, 55.0f});
    item->infoText = info;
    // A single image, since the category card switches its completed mark by enabling the image.
    Engine::Image* completed =
        W::Picture("CompletedImage", card, Engine::SpriteFactory::CheckMark(80.0f), W::kCompleted);
    // On a card 960 wide the mark starts at 960 - 40 - 80 = 840, just past the info text's end at
    // 180 + 640 = 820.
    W::Place(completed->gameObject(), {1.0f, 0.5f}, {-40.0f, 0.0f}, {80.0f, 80.0f});
    item->completedImage = completed;
    screen->categoryListItemTemplate = item;
    return screen;
}

UIScreenCategoryLevels* ListScreenBuilder::BuildLevels(Engine::GameObject* canvas, Engine::Transform* templates) {
    Engine::Button* back = nullptr;
    Engine::Text* title = nullptr;
    Engine::GameObject* object =
        Screen(canvas, std::string(UIScreenController::CategoryLevelsScreenId), "LEVELS", back, title);
    auto* screen = object->AddComponent<UIScreenCategoryLevels>();
    screen->id = std::string(UIScreenController::CategoryLevelsScreenId);
    W::Title(screen, {title});
    // The level screen keeps its own reference to the title, besides the list passed to W::Title.
    screen->titleText = title;
    W::Bind(back, static_cast<UIScreen*>(screen), &UIScreen::OnBackClicked);
    screen->levelListContainer = List(object);

    Engine::GameObject* card = Card("LevelListItem", templates);
    auto* item = card->AddComponent<LevelListItem>();
    Engine::Image* icon = W::Picture("IconImage", card, nullptr);
    W::Place(icon->gameObject(), {0.0f, 0.5f}, {20.0f, 0.0f}, {kIcon, kIcon});
    item->iconImage = icon;
    Engine::Text* level = W::Label("LevelText", card, "", W::kButton, W::kCream, Engine::TextAnchor::MiddleLeft);
    // A single line centred on the card's height. It ends at 180 + 620 = 800, short of the marks,
    // which start at 960 - 36 - 96 = 828.
    W::Place(level->gameObject(), {0.0f, 0.5f}, {180.0f, 0.0f}, {620.0f, 90.0f});
    item->levelText = level;
    // Both marks stand in the same spot and are handed over as separate objects. If both were
    // shown, the lock, created second, would cover the check.
    item->completedImage = Mark("CompletedImage", card, false);
    item->lockedImage = Mark("LockedImage", card, true);
    screen->levelListItemTemplate = item;
    return screen;
}

}  // namespace Tollgrove::WordGame
