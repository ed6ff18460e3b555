#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/Game/CategoryInfo.h"
#include "game/Game/LevelInfo.h"

namespace Tollgrove::WordGame {

/// The designer content of the game manager, read from the resource "catalogue.json": starting hints,
/// the completion count-down's start, the categories and the daily puzzle pool. The game manager takes
/// it in with `GameManager::LoadCatalogue`.
class Catalogue {
public:
    static constexpr std::string_view kResourceName = "catalogue.json";
    /// Caps on what is read, each far above the content (about 40 categories, a few dozen levels each,
    /// a daily pool of a year), so that a hostile catalogue is refused before it costs time or memory.
    static constexpr std::size_t kMaxCategories = 1000;
    /// Per category, and for the daily pool.
    static constexpr std::size_t kMaxLevels = 1000;
    /// Per level: every word takes a cell of a board of at most 6 x 6.
    static constexpr std::size_t kMaxWords = 36;
    /// The text itself: the shipped catalogue takes well under 1 MiB, and parsing 16 MiB takes about half
    /// a second.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    std::int32_t startingHints = 0;
    std::int32_t adLevelCompleteAmount = 0;
    std::vector<CategoryInfo> categories;
    std::string dailyPuzzleDisplayName;
    std::string dailyPuzzleIcon;
    std::vector<LevelInfo> dailyPuzzles;

    /// Reads the catalogue's JSON text; an entry of the wrong shape, or more entries than a cap above, is
    /// an error naming that entry (and the cap).
    static Engine::Result<Catalogue> Parse(std::string_view text);

    /// Every broken rule, one message per entry: empty, duplicate or reserved category names, names
    /// and words with '"' or '\' (names form the board files' ids; no board file may hold such a word),
    /// names whose board ids collide, and levels for which `hasBoardFile(boardId)` is false (when given).
    std::vector<std::string> CheckRules(const std::function<bool(const std::string&)>& hasBoardFile = {}) const;

    /// The categories a game can offer: those that break a naming rule are left out (each logged as an
    /// error).
    std::vector<std::shared_ptr<CategoryInfo>> PlayableCategories() const;

    /// Reads and parses the resource; none (logged) when it is missing or unreadable.
    static std::optional<Catalogue> Load(std::string_view resourceName = kResourceName);

    /// The naming rules alone, for one category name; the reason, or none.
    static std::optional<std::string> NameProblem(std::string_view name);
};

}  // namespace Tollgrove::WordGame
