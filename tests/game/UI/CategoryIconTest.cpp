#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "game/Game/Catalogue.h"
#include "game/UI/CategoryIcon.h"

namespace Tollgrove::WordGame {
namespace {

// The colours an icon paints inside its disc: one colour is a disc with no picture on it.
std::set<std::uint32_t> ColoursInsideTheDisc(const Engine::Sprite& sprite) {
    std::set<std::uint32_t> colours;
    const int n = sprite.Width();
    for (int y = 0; y < n; y += 2) {
        for (int x = 0; x < n; x += 2) {
            const int dx = 2 * x - n, dy = 2 * y - n;
            if (dx * dx + dy * dy > n * n * 4 / 5) continue;
            const std::uint8_t* p = sprite.PixelAt(x, y);
            colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    return colours;
}

// Every category the game ships, and the daily puzzle, shows a picture of its own: an icon name without
// a drawing gets a bare disc, and two names sharing one drawing would look like the same category. Each
// is painted as it would be pixel by pixel: a shape whose distance overstates would lose parts of it.
TEST(CategoryIconTest, EveryShippedCategoryHasADrawingOfItsOwn) {
    std::ifstream in(std::filesystem::path(TG_SOURCE_DIR) / "Resources" / Catalogue::kResourceName);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::Result<Catalogue> catalogue = Catalogue::Parse(text);
    ASSERT_TRUE(catalogue) << catalogue.error().message;
    std::map<std::string, std::string> icons{{catalogue->dailyPuzzleIcon, catalogue->dailyPuzzleDisplayName}};
    for (const CategoryInfo& category : catalogue->categories) icons.emplace(category.icon, category.displayName);
    ASSERT_EQ(icons.size(), catalogue->categories.size() + 1) << "two categories name the same icon";

    std::map<std::vector<std::uint8_t>, std::string> drawnFor;
    for (const auto& [icon, category] : icons) {
        std::shared_ptr<Engine::Sprite> sprite = CategoryIcon::Get(icon);
        EXPECT_GT(ColoursInsideTheDisc(*sprite).size(), 1u) << category << " (\"" << icon << "\") has no picture";
        auto [other, fresh] = drawnFor.emplace(sprite->Pixels(), category);
        EXPECT_TRUE(fresh) << category << " looks the same as " << other->second;
        // At half the size: a pixel-by-pixel painting at the full size costs more than the rest of the
        // tests of this folder together.
        constexpr int kHalf = CategoryIcon::kPixels / 2;
        EXPECT_TRUE(CategoryIcon::Paint(icon, kHalf, false)->Pixels() == CategoryIcon::Paint(icon, kHalf, true)->Pixels())
            << category << " (\"" << icon << "\") loses or gains pixels where the painter skips squares";
    }
    EXPECT_EQ(ColoursInsideTheDisc(*CategoryIcon::Get("no such icon")).size(), 1u);
}

// Shared while anything shows it, and let go (with its texture) once nothing does: a player going
// through the categories one by one does not gather them all.
TEST(CategoryIconTest, AnIconIsSharedWhileShownAndLetGoAfter) {
    std::shared_ptr<Engine::Sprite> shown = CategoryIcon::Get("birds");
    EXPECT_EQ(CategoryIcon::Get("birds"), shown);
    const std::weak_ptr<Engine::Sprite> kept = shown;
    shown.reset();
    EXPECT_TRUE(kept.expired());
}

}  // namespace
}  // namespace Tollgrove::WordGame
