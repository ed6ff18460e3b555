/*
 * Builds one screen of buttons, texts and a scrolling list, runs a frame, and checks which items
 * the JSON view names, in what order, and which of them count as shown. The helpers place objects
 * by pixel position, so the expected reading order can be worked out from the numbers. Items
 * reduces the JSON to one short string per entry, which lets a single comparison cover path, role,
 * name, visibility and order.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../ui/UiTestScene.h"
#include "engine/automation/ReaderView.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Testing::MakeRect;

// x, y: the lower-left corner in screen pixels.
GameObject* At(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h})->gameObject();
}

GameObject* ButtonAt(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* object = At(name, parent, x, y, w, h);
    object->AddComponent<Image>();
    object->AddComponent<Button>();
    return object;
}

// The role is what sets these texts apart from the plain Text labels inside buttons: those labels
// give their button its name and get no entry of their own.
GameObject* ReadableText(const std::string& name, Transform* parent, float x, float y, const std::string& text) {
    GameObject* object = At(name, parent, x, y, 400, 100);
    object->AddComponent<Text>()->SetText(text);
    AccessibleLabel::On(*object).SetRole(AccessibleLabel::Role::Text);
    return object;
}

// "path role name shown" of each item, in the view's order.
std::vector<std::string> Items(const std::string& json) {
    // Depends on the keys coming in exactly this order. The rectangle is matched but not captured,
    // and a name containing a quote would not match, so the test texts avoid quotes.
    static const std::regex item(R"re(\{"path":"([^"]*)","role":"([a-z]+)","name":"([^"]*)","rect":\[[^\]]*\],"shown":(true|false))re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), item); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str());
    return out;
}

TEST(ReaderView, TextsSitAmongTheControlsInVisualOrderAndAListKeepsItsRowsOutOfSight) {
    Testing::UiTestScene ui;
    Transform* canvas = ui.MakePixelCanvas()->transform();
    // Has no label, so its expected entry has an empty name, seen as two spaces before "true". Its
    // lower edge, 1780, is below Title's 1790, so sorting by that edge alone would put Title
    // first.
    ButtonAt("Back", canvas, 20, 1780, 120, 120);
    ReadableText("Title", canvas, 340, 1790, "CATEGORIES");  // on Back's row, to its right
    ReadableText("Empty", canvas, 340, 1600, "");            // the selected word, nothing selected
    // The name set on the label replaces the visible "6%" in the view.
    GameObject* ring = ReadableText("Ring", canvas, 340, 1450, "6%");
    AccessibleLabel::On(*ring).SetName("6 % completed");
    // A list two rows high holding four: the last two are scrolled out of sight.
    GameObject* list = At("List", canvas, 100, 900, 600, 400);
    list->AddComponent<Image>();
    auto* scroll = list->AddComponent<ScrollRect>();
    list->AddComponent<RectMask>();
    RectTransform* content = MakeRect("Content", list->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 800});
    scroll->SetContent(content);
    // The list spans y 900 to 1300 and the rows hang from its top, 200 apart and 180 high. Row1
    // covers 920 to 1100 and is in sight; Row2 covers 720 to 900, so it only touches the lower
    // edge and counts as not shown.
    for (int i = 0; i < 4; ++i) {
        GameObject* row = MakeRect("Row" + std::to_string(i), content, {0, 1}, {1, 1}, {0.5f, 1},
                                   {0, -200.0f * static_cast<float>(i)}, {0, 180})->gameObject();
        row->AddComponent<Image>();
        row->AddComponent<Button>();
        At("Label", row->transform(), 0, 0, 400, 180)->AddComponent<Text>()->SetText("ROW " + std::to_string(i));
    }
    ButtonAt("Play", canvas, 340, 300, 400, 150);
    At("PlayLabel", ui.scene.Find("Canvas/Play")->transform(), 0, 0, 400, 150)->AddComponent<Text>()->SetText("PLAY");
    ui.Frame();

    const std::string prefix = "Canvas/List/Content/";
    EXPECT_EQ(Items(ReaderView::ToJson(ui.scene, {})), (std::vector<std::string>{
                                                           "Canvas/Back button  true",
                                                           "Canvas/Title text CATEGORIES true",
                                                           "Canvas/Ring text 6 % completed true",
                                                           prefix + "Row0 button ROW 0 true",
                                                           prefix + "Row1 button ROW 1 true",
                                                           prefix + "Row2 button ROW 2 false",
                                                           prefix + "Row3 button ROW 3 false",
                                                           "Canvas/Play button PLAY true",
                                                       }));
}

}  // namespace
}  // namespace Engine
