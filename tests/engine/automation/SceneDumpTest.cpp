/*
 * Checks the JSON dump of a scene as text: its exact layout, the values derived for rectangles,
 * colours and font sizes, and writing it to disk. The dump puts each object on its own line,
 * parents before children, between an opening and a closing line. The tests rely on this: they
 * split the dump with Lines and look at an object by its index.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/SceneDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SceneDump, ListsEveryObjectWithPathFlagsRectTextAndComponents) {
    Scene scene;
    // With the pivot in the centre, position (10, 20) and size (100, 50) give the lower-left
    // corner 10 - 50 = -40 and 20 - 25 = -5 expected below.
    GameObject* row = GameObject::CreateUI("Row");
    row->GetRectTransform()->SetAnchoredPosition({10.0f, 20.0f});
    row->GetRectTransform()->SetSizeDelta({100.0f, 50.0f});
    GameObject::CreateUI("Cell", row->transform());
    GameObject* second = GameObject::CreateUI("Cell", row->transform());
    second->AddComponent<Text>()->SetText("say \"hi\"\\\n");
    GameObject* plain = GameObject::Create("Plain", row->transform());
    plain->SetActive(false);
    // Turning off the parent makes the cells inactive while their own flag stays true; Plain,
    // switched off itself, has both false.
    row->SetActive(false);

    std::vector<std::string> lines = Lines(SceneDump::ToJson(scene));
    // One opening line, four objects and one closing line.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "{\"objects\":[");
    EXPECT_EQ(lines[1],
              "{\"path\":\"Row\",\"active\":false,\"activeSelf\":false,\"rect\":[-40,-5,100,50],\"text\":null,"
              "\"color\":null,\"textColor\":null,\"fontSize\":null,\"components\":[\"RectTransform\"]},");
    // rfind with position 0 matches only at the start of the line. The index in brackets appears
    // because two siblings share the name Cell; Plain has no twin and gets none.
    EXPECT_EQ(lines[2].rfind("{\"path\":\"Row/Cell[0]\",\"active\":false,\"activeSelf\":true,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("{\"path\":\"Row/Cell[1]\"", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("\"text\":\"say \\\"hi\\\"\\\\\\u000a\",\"color\":null,\"textColor\":\"#ffffffff\","
                            "\"fontSize\":40,\"fontPixels\":40,\"textWidth\":"),
              std::string::npos)
        << lines[3];
    EXPECT_EQ(lines[4], "{\"path\":\"Row/Plain\",\"active\":false,\"activeSelf\":false,\"rect\":null,\"text\":null,"
                        "\"color\":null,\"textColor\":null,\"fontSize\":null,\"components\":[\"Transform\"]}");
    EXPECT_EQ(lines[5], "]}");
    // Every path in the dump finds its object again.
    EXPECT_EQ(scene.Find("Row/Cell[1]"), second);
}

TEST(SceneDump, ColoursAreTintedAndFontSizesInReferencePixels) {
    Scene scene;
    GameObject* root = GameObject::CreateUI("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({540.0f, 960.0f});
    canvas->FitToScreen({1080.0f, 1920.0f});  // two screen pixels per reference pixel
    GameObject* tile = GameObject::CreateUI("Tile", root->transform());
    Image* image = tile->AddComponent<Image>();
    image->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    // The tint multiplies the colour per channel: red 1 * 0.5 and alpha 0.5 * 1 are both 0.5,
    // written as 80, which gives #80000080.
    image->SetTint({0.5f, 1.0f, 1.0f, 1.0f});
    GameObject* letter = GameObject::CreateUI("Letter", tile->transform());
    Text* text = letter->AddComponent<Text>();
    text->SetColor(Color::Hex(0x22252B));
    text->SetFontSize(40.0f);
    // Letter inherits this scale from its parent, so its 40 becomes 60 reference pixels, and 120
    // on a screen with twice as many pixels.
    tile->GetRectTransform()->SetLocalScale({1.5f, 1.5f, 1.0f});  // a tile grown by a tween
    GameObject* off = GameObject::CreateUI("Off", root->transform());
    off->AddComponent<Image>()->SetEnabled(false);

    std::vector<std::string> lines = Lines(SceneDump::ToJson(scene));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[2].find("\"color\":\"#80000080\",\"textColor\":null,\"fontSize\":null"), std::string::npos)
        << lines[2];
    EXPECT_NE(lines[3].find("\"color\":null,\"textColor\":\"#22252bff\",\"fontSize\":60,\"fontPixels\":120,"
                            "\"textWidth\":0,"),
              std::string::npos)
        << lines[3];
    EXPECT_NE(lines[4].find("\"color\":null,"), std::string::npos) << lines[4];  // nothing drawn
}

TEST(SceneDump, WritesTheFileAndCreatesItsFolder) {
    Scene scene;
    GameObject::CreateUI("Only");
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tg_scenedump_test-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so that Write has to
    // create both folder levels itself.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(SceneDump::Write(scene, dir / "sub" / "scene.json"));
    std::ifstream in(dir / "sub" / "scene.json");
    // The extra parentheses around the first iterator are needed: without them this line would
    // declare a function instead of a string.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, SceneDump::ToJson(scene));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Engine
