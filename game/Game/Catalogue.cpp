/*
 * Reads the catalogue's JSON into plain records and then judges the names and words in it. Parsing
 * checks only shapes and sizes and stops at the first error, while the naming rules are applied
 * later, by CheckRules, which gathers messages for a report, and by PlayableCategories, which
 * drops offending categories and logs them. A catalogue that parsed can therefore still hold an
 * empty or repeated name. Both later steps compare board id stems rather than bare names, because
 * the ids are what must stay distinct.
 */
#include "game/Game/Catalogue.h"

#include <map>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Resources.h"
#include "game/Game/JsonNode.h"
#include "game/Game/Utilities.h"

namespace Tollgrove::WordGame {

namespace {

using Kind = JsonNode::Kind;

Engine::Error Fail(std::string reason) { return Engine::Error(std::move(reason)); }

// An Empty node is accepted and leaves `out` untouched, so the default already in the field
// stands. Any other kind that is not a string is an error.
Engine::Status ReadString(const JsonNode& node, std::string_view what, std::string& out) {
    if (node.GetKind() == Kind::Empty) return Engine::Done{};
    if (node.GetKind() != Kind::String) return Fail(Engine::Concat(what, " is not a string"));
    out = node.AsText();
    return Engine::Done{};
}

// As with ReadString, an Empty node keeps the default. A result of 0 from AsInt is believed only
// when the number's own text is 0 or -0, so a number such as 0.5 cannot slip in as a plain zero.
Engine::Status ReadInt(const JsonNode& node, std::string_view what, std::int32_t& out) {
    if (node.GetKind() == Kind::Empty) return Engine::Done{};
    if (node.GetKind() != Kind::Number || (node.AsInt() == 0 && node.AsText() != "0" && node.AsText() != "-0")) {
        return Fail(Engine::Concat(what, " is not a 32-bit integer"));
    }
    out = node.AsInt();
    return Engine::Done{};
}

// Used for both categories and the daily pool; `what` names the owner in the messages. The list
// itself is required, but it may be empty, and so may a level in it.
Engine::Result<std::vector<LevelInfo>> ReadLevels(const JsonNode& node, std::string_view what) {
    if (node.GetKind() != Kind::Array) return Fail(Engine::Concat(what, ": \"levels\" is not a list"));
    if (node.Count() > Catalogue::kMaxLevels) {
        return Fail(Engine::Concat(what, ": ", node.Count(), " levels, more than the ", Catalogue::kMaxLevels,
                                   " a category may have"));
    }
    std::vector<LevelInfo> levels;
    for (std::size_t i = 0; i < node.Count(); ++i) {
        const JsonNode& level = node.At(i);
        LevelInfo info;
        // Checked before the words are converted, so an overlong level costs no conversion work.
        // Exactly kMaxWords entries still pass.
        if (level.Count() > Catalogue::kMaxWords) {
            return Fail(Engine::Concat(what, ": level ", i, " has ", level.Count(), " words, more than the ",
                                       Catalogue::kMaxWords, " a level may have"));
        }
        // One flag gathers every shape error of the level: once it is false it stays false, no
        // further word is stored, and the level is refused after the loop.
        bool ok = level.GetKind() == Kind::Array;
        for (const JsonNode& word : level.AsArray()) {
            std::optional<std::u16string> text = Engine::Utf8ToUtf16(word.AsText());
            ok = ok && word.GetKind() == Kind::String && text.has_value();
            // The flag also covers has_value(), so the optional is dereferenced only when the
            // conversion to UTF-16 succeeded.
            if (ok) info.words.push_back(std::move(*text));
        }
        if (!ok) return Fail(Engine::Concat(what, ": level ", i, " is not a list of words"));
        levels.push_back(std::move(info));
    }
    return levels;
}

// Only the name and the levels are required; the other texts may be left out. The name's content
// is not judged here, just its kind.
Engine::Result<CategoryInfo> ReadCategory(const JsonNode& node, std::size_t index) {
    std::string what = Engine::Concat("category ", index);
    if (node.GetKind() != Kind::Object) return Fail(what + " is not an object");
    if (node["name"].GetKind() != Kind::String) return Fail(what + ": \"name\" is missing or not a string");
    CategoryInfo category;
    category.name = node["name"].AsText();
    // From here on messages carry the name as well as the index. The excerpt keeps a very long
    // name from flooding them.
    what = Engine::Concat("category ", index, " (\"", Engine::Excerpt(category.name, 80), "\")");
    TG_TRY(ReadString(node["displayName"], what + ": \"displayName\"", category.displayName));
    TG_TRY(ReadString(node["description"], what + ": \"description\"", category.description));
    TG_TRY(ReadString(node["icon"], what + ": \"icon\"", category.icon));
    category.levelInfos = TG_TRY(ReadLevels(node["levels"], what));
    return category;
}

// Fills the daily fields of the catalogue directly. An error can leave them half filled, which
// does no harm because Parse then returns the error instead of the catalogue.
Engine::Status ReadDaily(const JsonNode& node, Catalogue& out) {
    if (node.GetKind() != Kind::Object) return Fail("\"dailyPuzzle\" is missing or not an object");
    TG_TRY(ReadString(node["displayName"], "dailyPuzzle: \"displayName\"", out.dailyPuzzleDisplayName));
    TG_TRY(ReadString(node["icon"], "dailyPuzzle: \"icon\"", out.dailyPuzzleIcon));
    out.dailyPuzzles = TG_TRY(ReadLevels(node["levels"], "dailyPuzzle"));
    return Engine::Done{};
}

}  // namespace

Engine::Result<Catalogue> Catalogue::Parse(std::string_view text) {
    // The size is tested before the JSON parser runs, since the parser's cost grows with the text.
    // A text of exactly kMaxBytes is accepted.
    if (text.size() > kMaxBytes) {
        return Fail(Engine::Concat("the catalogue has ", text.size(), " bytes, more than the ", kMaxBytes,
                                   " it may have"));
    }
    Engine::Result<JsonNode> parsed = JsonNode::Parse(text);
    if (!parsed) return Fail("not JSON: " + parsed.error().message);
    // This refers into `parsed`, which must stay alive and unchanged until the last node has been
    // read.
    const JsonNode& root = *parsed;
    if (root.GetKind() != Kind::Object) return Fail("the top level is not an object");
    Catalogue catalogue;
    TG_TRY(ReadInt(root["startingHints"], "\"startingHints\"", catalogue.startingHints));
    TG_TRY(ReadInt(root["adLevelCompleteAmount"], "\"adLevelCompleteAmount\"", catalogue.adLevelCompleteAmount));
    if (root["categories"].GetKind() != Kind::Array) return Fail("\"categories\" is missing or not a list");
    // Refuses the list before any entry is read: 1000 categories pass, 1001 do not.
    if (root["categories"].Count() > kMaxCategories) {
        return Fail(Engine::Concat("\"categories\" has ", root["categories"].Count(), " entries, more than the ",
                                   kMaxCategories, " a catalogue may have"));
    }
    for (std::size_t i = 0; i < root["categories"].Count(); ++i) {
        catalogue.categories.push_back(TG_TRY(ReadCategory(root["categories"].At(i), i)));
    }
    TG_TRY(ReadDaily(root["dailyPuzzle"], catalogue));
    return catalogue;
}

// Reports the first broken rule only, so a name with both a quote and a backslash is reported for
// the quote. Clashes between names need the whole list and are left to the callers.
std::optional<std::string> Catalogue::NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == CategoryInfo::kDailyPuzzleName) return "the name \"DailyPuzzle\" is reserved for the daily puzzles";
    if (name.find('"') != std::string_view::npos) return "the name holds a double quote";
    if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
    return std::nullopt;
}

namespace {

// Two names that differ only by blanks and underscores share every board id.
std::string BoardIdStem(const std::string& name) { return Utilities::FormatBoardId(name, 0); }

// A board file refuses a word with a quote or a backslash, so no level could be played with one.
void CheckWords(std::string_view what, const std::vector<LevelInfo>& levels, std::vector<std::string>& problems) {
    // Adds one message for each offending word, so a level with two such words is reported twice.
    // The level number counts from 0, as in the board ids.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const std::u16string& word : levels[i].words) {
            if (word.find_first_of(u"\"\\") == std::u16string::npos) continue;
            problems.push_back(Engine::Concat(what, " level ", i, ": the word \"", Engine::Utf16ToUtf8(word),
                                              "\" holds a double quote or a backslash"));
        }
    }
}

// The words are checked in any case, the board files only when a lookup was supplied; calling an
// empty std::function would throw. `name` goes into the ids, while `what` only labels the
// messages.
void CheckLevels(std::string_view what, const std::string& name, const std::vector<LevelInfo>& levels,
                 const std::function<bool(const std::string&)>& hasBoardFile, std::vector<std::string>& problems) {
    CheckWords(what, levels, problems);
    if (!hasBoardFile) return;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string id = Utilities::FormatBoardId(name, static_cast<std::int32_t>(i));
        if (!hasBoardFile(id)) problems.push_back(Engine::Concat(what, " level ", i, ": no board file \"", id, "\""));
    }
}

}  // namespace

// A category gets at most one naming message, and its levels are then skipped, because board ids
// built from a bad or clashing name would only add misleading messages. Its words are checked once
// the name is in order.
std::vector<std::string> Catalogue::CheckRules(const std::function<bool(const std::string&)>& hasBoardFile) const {
    std::vector<std::string> problems;
    std::map<std::string, std::string> seen;  // board id stem -> first name
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string& name = categories[i].name;
        std::string what = Engine::Concat("category ", i, " (\"", name, "\")");
        if (std::optional<std::string> problem = NameProblem(name)) {
            problems.push_back(what + ": " + *problem);
            continue;
        }
        // When the stem is taken, emplace changes nothing and `it` points at the earlier entry.
        // Its stored name tells a plain repeat from two different names, such as "Sea Life" and
        // "Sea_Life", that lead to the same ids.
        auto [it, added] = seen.emplace(BoardIdStem(name), name);
        if (!added) {
            problems.push_back(it->second == name
                                   ? what + ": the name is used twice"
                                   : Engine::Concat(what, ": its board ids collide with those of \"", it->second, "\""));
            continue;
        }
        CheckLevels(what, name, categories[i].levelInfos, hasBoardFile, problems);
    }
    // The reserved name is passed straight to the level check, since NameProblem would refuse it.
    CheckLevels("daily puzzle", std::string(CategoryInfo::kDailyPuzzleName), dailyPuzzles, hasBoardFile, problems);
    return problems;
}

// Keeps the catalogue's order, and the first category with a given stem wins. Each result is a
// copy, so it stays valid after the catalogue is gone and changes to it do not reach the
// catalogue.
std::vector<std::shared_ptr<CategoryInfo>> Catalogue::PlayableCategories() const {
    std::vector<std::shared_ptr<CategoryInfo>> playable;
    std::map<std::string, std::string> seen;
    for (const CategoryInfo& category : categories) {
        std::optional<std::string> problem = NameProblem(category.name);
        // The test for an earlier problem comes first so that a refused name never enters `seen`
        // and cannot push out a later category.
        if (!problem && !seen.emplace(BoardIdStem(category.name), category.name).second) {
            problem = "its name or board ids repeat an earlier category's";
        }
        if (problem) {
            Engine::Log::Error(
                Engine::Concat("[Catalogue] Category \"", Engine::Excerpt(category.name, 80), "\" left out: ", *problem));
            continue;
        }
        playable.push_back(std::make_shared<CategoryInfo>(category));
    }
    return playable;
}

// Does not apply the naming rules: a catalogue returned here has only passed Parse.
std::optional<Catalogue> Catalogue::Load(std::string_view resourceName) {
    std::optional<std::string> text = Engine::Resources::LoadText(resourceName);
    if (!text) {
        Engine::Log::Error(Engine::Concat("[Catalogue] The resource ", resourceName, " does not exist."));
        return std::nullopt;
    }
    Engine::Result<Catalogue> parsed = Parse(*text);
    if (!parsed) {
        Engine::Log::Error(
            Engine::Concat("[Catalogue] The resource ", resourceName, " cannot be read: ", parsed.error().message));
        return std::nullopt;
    }
    // The catalogue lives inside the Result, so without the move it would be copied with all its
    // levels.
    return std::move(*parsed);
}

}  // namespace Tollgrove::WordGame
