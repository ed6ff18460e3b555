/*
 * Turns the player's progress into the text of the save file and back, and settles what happens to
 * a file that cannot be used in full. Going out, ToText writes straight into one string and has to
 * match the tree ToJson builds, so a change of keys or their order belongs in both. Coming in,
 * FromText parses, clamps and checks, and leaves out single unusable boards instead of refusing
 * the whole file. Load adds the keeping aside of such files; where that fails, it puts the path
 * into a shared set that Write consults before it saves.
 */
#include "game/Game/SaveFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <set>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardCode.h"
#include "game/Board/BoardFile.h"
#include "game/Game/ProgressLimits.h"
#include "game/Game/Utilities.h"

namespace Tollgrove::WordGame {

namespace {

// The save runs after every found word, so these avoid streams and the general UTF-16 conversion.
std::string HintText(const std::array<std::int32_t, 2>& hint) {
    // A 32-bit integer takes at most 11 characters, as in "-2147483648", so two of them and the
    // comma need 23 of these 24. Limiting the first number to 11 leaves room for the rest. Word 3,
    // letter 0 becomes "3,0".
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + 11, hint[0]).ptr;
    *end++ = ',';
    end = std::to_chars(end, buffer + sizeof buffer, hint[1]).ptr;
    return std::string(buffer, end);
}

std::string LetterText(char16_t letter) {
    // ASCII, code 0 included, is one byte in UTF-8. The string is built by length, so code 0 gives
    // a string of one zero byte and not an empty one, which ReadLetters would refuse.
    if (letter < 0x80) return std::string(1, static_cast<char>(letter));
    return Engine::Utf16ToUtf8(letter);
}

// A player who never opened a daily puzzle keeps the file the older builds wrote, byte for byte.
bool HasDailyRecord(const SaveData& data) { return data.dailyDate != 0 || !data.dailyDays.empty(); }

// The type that `convert` returns picks the JsonValue constructor, and with it how the element is
// written: a string is quoted, an integer is not.
template <class T, class F>
JsonValue ListOf(const std::vector<T>& items, F convert) {
    JsonValue::List list;
    list.reserve(items.size());
    for (const auto& item : items) list.emplace_back(convert(item));
    return JsonValue(std::move(list));
}

}  // namespace

// The map keeps insertion order, so these keys have to stay in the order of
// DirectWriter::BoardStateObject for both writers to give the same text. CreateBoardStateFromJson
// looks members up by name and does not depend on the order.
JsonValue SaveFile::ConvertBoardStateToJson(const BoardState& boardState) {
    JsonValue::Map map;
    map.reserve(8);
    map.push_back({"wordBoardId", boardState.wordBoardId});
    map.push_back({"wordBoardSize", boardState.wordBoardSize});
    map.push_back({"nextHintIndex", boardState.nextHintIndex});
    map.push_back({"words", ListOf(boardState.words, [](const std::u16string& w) { return Engine::Utf16ToUtf8(w); })});
    JsonValue::List found;
    found.reserve(boardState.foundWords.size());
    for (bool f : boardState.foundWords) found.emplace_back(f);
    map.push_back({"foundWords", JsonValue(std::move(found))});
    // Tile states go out as their numbers, so renumbering the enumeration would change the meaning
    // of existing saves; CheckCells accepts 0 to 2.
    map.push_back({"tileStates", ListOf(boardState.tileStates, [](BoardState::TileState s) {
                       return static_cast<std::int32_t>(s);
                   })});
    // A cell without a letter holds code 0, written as that raw character.
    map.push_back({"tileLetters", ListOf(boardState.tileLetters, LetterText)});
    map.push_back({"hintLetters", ListOf(boardState.hintLettersShown, HintText)});
    return JsonValue(std::move(map));
}

// The tree form of the save, with the same keys, order and conditions as ToText. The spelling of
// the keys is mixed in case and has to stay so, as FromText looks them up by exactly these names.
JsonValue SaveFile::ToJson(const SaveData& data) {
    JsonValue::Map map;
    map.reserve(8);
    map.push_back({"currentHints", data.currentHints});
    map.push_back({"activeCategory", data.activeCategory});
    map.push_back({"activeLevelIndex", data.activeLevelIndex});
    map.push_back({"ActiveDailyPuzzleIndex", data.activeDailyPuzzleIndex});
    map.push_back({"NextDailyPuzzleAt", FormatDate(data.nextDailyPuzzleAt)});
    map.push_back({"LevelsToCompleteBeforeAd", data.levelsToCompleteBeforeAd});
    JsonValue::List states;
    states.reserve(data.savedBoardStates.size());
    // The map's key is not written. ReadBoardStates files each state under its own wordBoardId, so
    // an entry whose key differs from that id would come back under another key.
    for (const auto& entry : data.savedBoardStates) states.push_back(ConvertBoardStateToJson(entry.second));
    map.push_back({"savedBoardStates", JsonValue(std::move(states))});
    JsonValue::List completed;
    completed.reserve(data.completedLevels.size());
    for (const auto& [id, done] : data.completedLevels) {
        // Levels marked false are not written, so after a reload they are absent from the map
        // instead of false.
        if (done) completed.emplace_back(id);
    }
    map.push_back({"completedLevels", JsonValue(std::move(completed))});
    if (HasDailyRecord(data)) {
        map.push_back({"dailyDate", FormatDate(DailyRecord::FromKey(data.dailyDate))});
        map.push_back({"dailyDays", ListOf(data.dailyDays, [](const DailyDay& day) {
                           JsonValue::Map entry;
                           entry.push_back({"date", FormatDate(DailyRecord::FromKey(day.date))});
                           entry.push_back({"completed", day.completed});
                           entry.push_back({"hints", day.hints});
                           entry.push_back({"seconds", day.seconds});
                           entry.push_back({"words", day.words});
                           return JsonValue(std::move(entry));
                       })});
    }
    // Written only when there is one, so that a save without kept boards stays as it always was.
    if (!data.customBoards.empty()) map.push_back({"customBoards", CustomBoardsToJson(data)});
    return JsonValue(std::move(map));
}

JsonValue SaveFile::CustomBoardsToJson(const SaveData& data) {
    JsonValue::List boards;
    boards.reserve(data.customBoards.size());
    for (const auto& [code, record] : data.customBoards) {
        JsonValue::Map entry;
        // The code comes from the record, not from the map's key, so the two have to agree. The
        // state's wordBoardId has to equal it as well, or ReadCustomBoards leaves the board out on
        // the next load.
        entry.push_back({"code", record.code});
        entry.push_back({"order", record.order});
        entry.push_back({"completed", record.completed});
        entry.push_back({"state", ConvertBoardStateToJson(record.state)});
        boards.emplace_back(std::move(entry));
    }
    return JsonValue(std::move(boards));
}

namespace {

// Writes the same text as `ConvertToJsonString(ToJson(data))` without building the tree: the save runs
// after every found word.
class DirectWriter {
public:
    explicit DirectWriter(std::string& out) : out_(out) {}

    // Writes the comma that separates this member from the one before, so the first key after each
    // opening brace needs `first` set; otherwise the object would start with a comma.
    void Key(std::string_view key, bool first = false) {
        if (!first) out_ += ',';
        Quoted(key);
        out_ += ':';
    }
    void Int(std::int64_t value) {
        // The longest 64-bit integer has 20 characters with its sign, so to_chars cannot run out
        // of room here.
        char buffer[24];
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    void Quoted(std::string_view text) { JsonValue::AppendQuoted(out_, text); }
    template <class T, class F>
    void List(const std::vector<T>& items, F writeOne) {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ',';
            writeOne(items[i]);
        }
        out_ += ']';
    }
    // Writes a whole object with its braces and no comma around it; the callers put commas between
    // states. Members follow the order of ConvertBoardStateToJson.
    void BoardStateObject(const BoardState& state) {
        out_ += '{';
        Key("wordBoardId", true);
        Quoted(state.wordBoardId);
        Key("wordBoardSize");
        Int(state.wordBoardSize);
        Key("nextHintIndex");
        Int(state.nextHintIndex);
        Key("words");
        List(state.words, [&](const std::u16string& w) { Quoted(Engine::Utf16ToUtf8(w)); });
        Key("foundWords");
        out_ += '[';
        for (std::size_t i = 0; i < state.foundWords.size(); ++i) {
            if (i > 0) out_ += ',';
            // Booleans are spelled with a capital letter here and in the other objects of the
            // save, and JsonNode reads them in any letter case.
            out_ += state.foundWords[i] ? "True" : "False";
        }
        out_ += ']';
        Key("tileStates");
        List(state.tileStates, [&](BoardState::TileState t) { Int(static_cast<std::int32_t>(t)); });
        Key("tileLetters");
        List(state.tileLetters, [&](char16_t c) { Quoted(LetterText(c)); });
        Key("hintLetters");
        List(state.hintLettersShown, [&](const std::array<std::int32_t, 2>& h) { Quoted(HintText(h)); });
        out_ += '}';
    }
    // Writes only the array; ToText writes the key before it. The members of each entry follow the
    // order of CustomBoardsToJson.
    void CustomBoards(const SaveData& data) {
        out_ += '[';
        bool first = true;
        for (const auto& [code, record] : data.customBoards) {
            if (!first) out_ += ',';
            first = false;
            out_ += '{';
            Key("code", true);
            Quoted(record.code);
            Key("order");
            Int(record.order);
            Key("completed");
            out_ += record.completed ? "True" : "False";
            Key("state");
            BoardStateObject(record.state);
            out_ += '}';
        }
        out_ += ']';
    }

    void Daily(const SaveData& data) {
        // Both keys here are written with a leading comma, so this has to be called inside an
        // object that already has a member. ToText calls it after "completedLevels".
        Key("dailyDate");
        Quoted(SaveFile::FormatDate(DailyRecord::FromKey(data.dailyDate)));
        Key("dailyDays");
        List(data.dailyDays, [&](const DailyDay& day) {
            out_ += '{';
            Key("date", true);
            Quoted(SaveFile::FormatDate(DailyRecord::FromKey(day.date)));
            Key("completed");
            out_ += day.completed ? "True" : "False";
            Key("hints");
            Int(day.hints);
            Key("seconds");
            Int(day.seconds);
            Key("words");
            Int(day.words);
            out_ += '}';
        });
    }

private:
    // The caller's string, which has to outlive the writer. ToText also appends brackets and
    // commas to it directly between calls, so nothing may be buffered here.
    std::string& out_;
};

}  // namespace

// Gives the text of the whole save by appending members in the order of ToJson. The writer and the
// direct appends share one string, so the order of the statements is the order of the text.
std::string SaveFile::ToText(const SaveData& data) {
    std::string text;
    // Roughly the size of the text, so that it is built without re-allocating.
    text.reserve(256 + data.completedLevels.size() * 24 + data.savedBoardStates.size() * 1024);
    DirectWriter w(text);
    text += '{';
    w.Key("currentHints", true);
    w.Int(data.currentHints);
    w.Key("activeCategory");
    w.Quoted(data.activeCategory);
    w.Key("activeLevelIndex");
    w.Int(data.activeLevelIndex);
    w.Key("ActiveDailyPuzzleIndex");
    w.Int(data.activeDailyPuzzleIndex);
    w.Key("NextDailyPuzzleAt");
    w.Quoted(FormatDate(data.nextDailyPuzzleAt));
    w.Key("LevelsToCompleteBeforeAd");
    w.Int(data.levelsToCompleteBeforeAd);
    w.Key("savedBoardStates");
    text += '[';
    bool first = true;
    for (const auto& entry : data.savedBoardStates) {
        if (!first) text += ',';
        first = false;
        w.BoardStateObject(entry.second);
    }
    text += ']';
    w.Key("completedLevels");
    text += "[";
    first = true;
    for (const auto& [id, done] : data.completedLevels) {
        // Skipped before the comma is considered, so a leading level that is not done leaves no
        // stray comma: with A false and B true the list is ["B"].
        if (!done) continue;
        if (!first) text += ',';
        first = false;
        w.Quoted(id);
    }
    text += ']';
    if (HasDailyRecord(data)) w.Daily(data);
    if (!data.customBoards.empty()) {
        w.Key("customBoards");
        w.CustomBoards(data);
    }
    text += '}';
    return text;
}

namespace {

// The returned error converts to whatever Result or Status the calling function returns, so the
// readers and checks below share this one helper.
Engine::Error Fail(std::string reason) { return Engine::Error(std::move(reason)); }

// Fails on the first word that is not valid UTF-8. A missing list gives no words, and an element
// that is not text reads as an empty word; whether the number of words fits the other lists is
// left to CheckInvariants.
Engine::Result<std::vector<std::u16string>> ReadWords(const JsonNode& list) {
    std::vector<std::u16string> words;
    words.reserve(list.Count());
    for (const JsonNode& element : list.AsArray()) {
        std::optional<std::u16string> word = Engine::Utf8ToUtf16(element.AsText());
        if (!word) return Fail("a word is not valid UTF-8");
        words.push_back(std::move(*word));
    }
    return words;
}

Engine::Result<std::vector<char16_t>> ReadLetters(const JsonNode& list) {
    std::vector<char16_t> letters;
    letters.reserve(list.Count());
    for (const JsonNode& element : list.AsArray()) {
        std::optional<std::u16string> letter = Engine::Utf8ToUtf16(element.AsText());
        // One character means one UTF-16 unit. An empty string is refused, since a cell without a
        // letter is a string holding code 0, and so is a character outside the basic plane, which
        // takes two units.
        if (!letter || letter->size() != 1) {
            return Fail(Engine::Concat("the tile letter \"", Engine::Excerpt(element.AsText()), "\" is not one character"));
        }
        letters.push_back((*letter)[0]);
    }
    return letters;
}

// Splits each entry at its first comma, so "3,0" gives word 3 and letter 0. Only the form is
// checked here; CheckInvariants tests the numbers against the words once all lists are read.
Engine::Result<std::vector<std::array<std::int32_t, 2>>> ReadHints(const JsonNode& list) {
    std::vector<std::array<std::int32_t, 2>> hints;
    hints.reserve(list.Count());
    for (const JsonNode& element : list.AsArray()) {
        std::string_view text = element.AsText();
        std::size_t comma = text.find(',');
        // Without a comma both stay empty, so that case ends in the same error as a part that is
        // no integer.
        std::optional<std::int32_t> word, letter;
        if (comma != std::string_view::npos) {
            word = BoardFile::ParseInt32(text.substr(0, comma));
            letter = BoardFile::ParseInt32(text.substr(comma + 1));
        }
        if (!word || !letter) {
            return Fail(Engine::Concat("the hint entry \"", Engine::Excerpt(text), "\" is not two integers joined by ','"));
        }
        hints.push_back({*word, *letter});
    }
    return hints;
}

// A cell holds code 0 exactly when it is not used; its state is one of the three.
Engine::Status CheckCells(const BoardState& state) {
    // The same index is used for tileLetters, so the two lists must be of equal length;
    // CheckInvariants compares them before it calls this.
    for (std::size_t k = 0; k < state.tileStates.size(); ++k) {
        const auto number = static_cast<std::int32_t>(state.tileStates[k]);
        if (number < 0 || number > 2) return Fail(Engine::Concat("cell ", k, " has the tile state ", number, ", not 0 to 2"));
        // Compares two yes-or-no answers, so a mismatch either way is refused: code 0 in a used
        // cell as well as a letter in a cell that is not used.
        if ((state.tileLetters[k] == 0) != (state.tileStates[k] == BoardState::TileState::NotUsed)) {
            return Fail(Engine::Concat("cell ", k, " has ", state.tileLetters[k] == 0 ? "no letter but is used"
                                                                                       : "a letter but is not used"));
        }
    }
    return Engine::Done{};
}

// The play field indexes by these numbers, so a state that breaks them would read out of bounds; and
// it builds a tile per cell, so a state larger than any board would stall it.
Engine::Status CheckInvariants(const BoardState& state) {
    // Comes first because each found flag belongs to the word at the same index.
    if (state.foundWords.size() != state.words.size()) return Fail("\"foundWords\" and \"words\" differ in length");
    if (state.tileLetters.size() != state.tileStates.size()) {
        return Fail("\"tileLetters\" and \"tileStates\" differ in length");
    }
    // Has to come before the product below: a negative size cast to an unsigned type would become
    // a huge number, and the upper bound keeps the product small.
    if (state.wordBoardSize < 0 || state.wordBoardSize > BoardFile::kMaxSize) {
        return Fail(Engine::Concat("\"wordBoardSize\" ", state.wordBoardSize, " is outside 0 to ", BoardFile::kMaxSize));
    }
    // The board is square, so size 5 needs exactly 25 cells.
    const auto cells = static_cast<std::size_t>(state.wordBoardSize) * static_cast<std::size_t>(state.wordBoardSize);
    if (state.tileStates.size() != cells) {
        return Fail(Engine::Concat("\"tileStates\" has ", state.tileStates.size(), " cells, not ", cells,
                                   " for size ", state.wordBoardSize));
    }
    if (state.words.size() > BoardFile::kMaxWords) {
        return Fail(Engine::Concat("more than ", BoardFile::kMaxWords, " words"));
    }
    TG_TRY(CheckCells(state));
    // Index 0 is allowed even without words, as there is no other value for an empty board. With 4
    // words, 0 to 3 pass and 4 is refused. The sign is tested first, so the cast only sees
    // positive numbers.
    if (state.nextHintIndex < 0 ||
        (state.nextHintIndex != 0 && static_cast<std::size_t>(state.nextHintIndex) >= state.words.size())) {
        return Fail(Engine::Concat("\"nextHintIndex\" ", state.nextHintIndex, " is not a word index"));
    }
    for (const auto& [word, letter] : state.hintLettersShown) {
        // The order of the tests matters: the word index is proved to be in range before it is
        // used to fetch the word whose length bounds the letter. With a word of 5 letters, letter
        // 4 passes and letter 5 does not.
        if (word < 0 || static_cast<std::size_t>(word) >= state.words.size() || letter < 0 ||
            static_cast<std::size_t>(letter) >= state.words[static_cast<std::size_t>(word)].size()) {
            return Fail(Engine::Concat("the hint entry \"", word, ',', letter, "\" names no letter of a word"));
        }
    }
    return Engine::Done{};
}

}  // namespace

// Reads all the members leniently and then judges them together, as most rules tie one list to
// another. Malformed words, letters or hints end it early with their own message. A node with none
// of the members gives a board of size 0 without words, which passes the checks.
Engine::Result<BoardState> SaveFile::CreateBoardStateFromJson(const JsonNode& node) {
    BoardState state;
    state.wordBoardId = node["wordBoardId"].AsText();
    state.wordBoardSize = node["wordBoardSize"].AsInt();
    state.nextHintIndex = node["nextHintIndex"].AsInt();
    state.words = TG_TRY(ReadWords(node["words"]));
    const JsonNode& found = node["foundWords"];
    state.foundWords.reserve(found.Count());
    for (const JsonNode& element : found.AsArray()) state.foundWords.push_back(element.AsBool());
    const JsonNode& tiles = node["tileStates"];
    state.tileStates.reserve(tiles.Count());
    for (const JsonNode& element : tiles.AsArray()) {
        // Out-of-range numbers are kept as they are for CheckCells to name (the enumeration is 32-bit).
        state.tileStates.push_back(static_cast<BoardState::TileState>(element.AsInt()));
    }
    state.tileLetters = TG_TRY(ReadLetters(node["tileLetters"]));
    state.hintLettersShown = TG_TRY(ReadHints(node["hintLetters"]));
    // Last, since it needs the complete state. The callers rely on it, so no state should leave
    // this function without it.
    TG_TRY(CheckInvariants(state));
    return state;
}

namespace {

// A state that cannot be used is left out on its own: the rest of the progress stays.
void ReadBoardStates(const JsonNode& list, SaveData& data, std::vector<std::string>& dropped) {
    for (const JsonNode& element : list.AsArray()) {
        Engine::Result<BoardState> state = SaveFile::CreateBoardStateFromJson(element);
        if (!state) {
            dropped.push_back(Engine::Concat("board state \"", Engine::Excerpt(element["wordBoardId"].AsText(), 80),
                                             "\": ", state.error().message));
            continue;
        }
        // Copied out first, because the state that holds the id is moved from in the same call
        // below.
        std::string id = state->wordBoardId;
        // The first state with an id stays and a later one is reported. The message takes the id
        // from the JSON element, since emplace may already have moved the state away even when it
        // inserts nothing.
        if (!data.savedBoardStates.emplace(std::move(id), std::move(*state)).second) {
            dropped.push_back(Engine::Concat("board state \"", Engine::Excerpt(element["wordBoardId"].AsText(), 80),
                                             "\": a second board state with this id"));
        }
    }
}

// The record of daily puzzles is an addition to the file: what cannot be read of it is passed over,
// and only dates after the last one kept are taken, so the list stays in order.
void ReadDailyRecord(const JsonNode& root, SaveData& data) {
    // A missing or malformed date leaves dailyDate at 0, which stands for no daily puzzle opened.
    if (std::optional<Engine::LocalDateTime> date = SaveFile::ParseDate(root["dailyDate"].AsText()))
        data.dailyDate = DailyRecord::DateKey(*date);
    for (const JsonNode& element : root["dailyDays"].AsArray()) {
        std::optional<Engine::LocalDateTime> date = SaveFile::ParseDate(element["date"].AsText());
        if (!date) continue;
        // A true result means the day was added at the end, which is why the lines below fill in
        // back(). A repeated or earlier date is skipped together with its counts, so they cannot
        // overwrite a day already kept.
        if (!DailyRecord::MarkPlayed(data.dailyDays, DailyRecord::DateKey(*date))) continue;
        DailyDay& day = data.dailyDays.back();
        day.completed = element["completed"].AsBool();
        // Negative counts are raised to 0, here and in the next two lines; a missing or malformed
        // number already reads as 0.
        day.hints = std::max(element["hints"].AsInt(), 0);
        day.seconds = std::max(element["seconds"].AsInt(), 0);
        day.words = std::max(element["words"].AsInt(), 0);
    }
}

// A kept board is as untrusted as a pasted code: one whose code or state cannot be used is left out on
// its own.
void ReadCustomBoards(const JsonNode& list, SaveData& data, std::vector<std::string>& dropped) {
    for (const JsonNode& element : list.AsArray()) {
        const std::string code(element["code"].AsText());
        // The start of each message about this board, built up front because every way of leaving
        // it out uses it.
        const std::string name = Engine::Concat("kept board \"", Engine::Excerpt(code), "\": ");
        std::string error;
        if (!BoardCode::Decode(code, error)) {
            dropped.push_back(name + "not a board code (" + error + ")");
            continue;
        }
        Engine::Result<BoardState> state = SaveFile::CreateBoardStateFromJson(element["state"]);
        // The state has to carry the board's own code as its id. A state that is valid in itself
        // but names another board is refused here. The test of `state` comes first, as its value
        // exists only on success.
        if (!state || state->wordBoardId != code) {
            dropped.push_back(name + (state ? std::string("its state is another board's") : state.error().message));
            continue;
        }
        CustomBoardRecord record{code, element["order"].AsInt(), element["completed"].AsBool(), std::move(*state)};
        // Boards are keyed by code and the first entry with a code stays, as with board states.
        if (!data.customBoards.emplace(code, std::move(record)).second) {
            dropped.push_back(name + "kept twice");
        }
    }
}

}  // namespace

// Fails as a whole only on text that is not JSON, a top level that is not an object, or a date for
// the next daily puzzle that is present but malformed. Other missing members read as 0, empty text
// or empty lists, so a bare "{}" loads. Boards left out are listed in `dropped` for Load to
// report.
Engine::Result<SaveFile::Contents> SaveFile::FromText(std::string_view text, const Engine::LocalDateTime& now) {
    Engine::Result<JsonNode> parsed = JsonNode::Parse(text);
    if (!parsed) return Fail(Engine::Concat("not JSON: ", parsed.error().message));
    const JsonNode& root = *parsed;
    if (root.GetKind() != JsonNode::Kind::Object) return Fail("the top level is not an object");
    Contents contents;
    SaveData& data = contents.data;
    // Clamped on reading so that later steps start within bounds: 5000 hints in the file become
    // 999, and -3 become 0.
    data.currentHints = ProgressLimits::ClampHints(root["currentHints"].AsInt());
    ReadBoardStates(root["savedBoardStates"], data, contents.dropped);
    data.activeCategory = root["activeCategory"].AsText();
    data.activeLevelIndex = root["activeLevelIndex"].AsInt();
    data.activeDailyPuzzleIndex = root["ActiveDailyPuzzleIndex"].AsInt();
    data.levelsToCompleteBeforeAd = ProgressLimits::ClampLevelsBeforeAd(root["LevelsToCompleteBeforeAd"].AsInt());
    std::string_view date = root["NextDailyPuzzleAt"].AsText();
    if (date.empty()) {
        // Without a date in the file, the moment passed in as `now` is taken; no clock is read
        // here, so the same text and `now` give the same result.
        data.nextDailyPuzzleAt = now;
    } else if (std::optional<Engine::LocalDateTime> parsedDate = ParseDate(date)) {
        data.nextDailyPuzzleAt = *parsedDate;
    } else {
        return Fail(
            Engine::Concat("\"NextDailyPuzzleAt\" \"", Engine::Excerpt(date), "\" is not a date in the form yyyyMMdd"));
    }
    for (const JsonNode& element : root["completedLevels"].AsArray()) {
        // Only done levels are listed in the file, so being in the list means true; a repeated id
        // sets the same entry again.
        data.completedLevels[std::string(element.AsText())] = true;
    }
    ReadDailyRecord(root, data);
    ReadCustomBoards(root["customBoards"], data, contents.dropped);
    return contents;
}

// Only reads. A missing file is a success with an empty optional, and any other failure comes back
// as an error. Unlike Load, it keeps nothing aside, guards no path and does not ask whether a
// state fits its board.
Engine::Result<std::optional<SaveFile::Contents>> SaveFile::Read(const std::filesystem::path& path,
                                                                 const Engine::LocalDateTime& now) {
    Engine::Result<std::string> text = Engine::FileStore::Read(path);
    if (!text && text.error().Missing()) return std::optional<Contents>();
    if (!text) return std::move(text).error();
    return std::optional<Contents>(TG_TRY(FromText(*text, now)));
}

namespace {

// Files that hold something no kept-aside copy has; saving over one would lose it. Main thread only.
std::set<std::filesystem::path>& Guarded() {
    // Paths compare as they are spelled, not by the file they lead to, so Load and Write have to
    // be given the same spelling for the guard to work.
    static std::set<std::filesystem::path> paths;
    return paths;
}

// Marks the path, so that Write refuses it until a later Load of the same path lifts the mark, and
// returns the text for the result's error.
std::string Guard(const std::filesystem::path& path, const std::string& why) {
    Guarded().insert(path);
    return Engine::Concat(why, "; nothing will be saved over ", path.string(), " in this run.");
}

}  // namespace

namespace {

void DropStatesThatMisfit(SaveFile::Contents& contents,
                          const std::function<Engine::Status(const BoardState&)>& fitsItsBoard) {
    // The check is optional; an empty function would throw if called.
    if (!fitsItsBoard) return;
    auto& states = contents.data.savedBoardStates;
    for (auto it = states.begin(); it != states.end();) {
        Engine::Status fits = fitsItsBoard(it->second);
        if (fits) {
            ++it;
            continue;
        }
        // The message is built before the erase, as it uses the entry's key, which is gone
        // afterwards.
        contents.dropped.push_back(
            Engine::Concat("board state \"", Engine::Excerpt(it->first, 80), "\": ", fits.error().message));
        // Erase returns the entry after the removed one, so the loop steps forward only for states
        // it keeps.
        it = states.erase(it);
    }
}

}  // namespace

// Gives usable data in every case: the starting values of LoadResult when the file is missing or
// unreadable, otherwise what could be read. Problems are told through `status`, `warnings` and
// `error`; `error` is set only where the path was guarded and saving is blocked.
SaveFile::LoadResult SaveFile::Load(const std::filesystem::path& path, const Engine::LocalDateTime& now,
                                    const std::function<Engine::Status(const BoardState&)>& fitsItsBoard) {
    LoadResult result;
    // Lifts a guard left by an earlier load; it is set again below if this one cannot keep the
    // file aside either.
    Guarded().erase(path);
    Engine::Result<std::string> text = Engine::FileStore::Read(path);
    // No file is the ordinary case of a first start, so it gives no warning and leaves the path
    // free for saving.
    if (!text && text.error().Missing()) return result;
    // Joins a failed read and a failed parse, so that both take the same path of keeping the file
    // aside.
    Engine::Result<Contents> parsed = text ? FromText(*text, now) : Engine::Result<Contents>(text.error());
    if (!parsed) {
        const std::string& why = parsed.error().message;
        result.status = ReadStatus::Unreadable;
        Engine::Result<std::filesystem::path> kept = Engine::FileStore::KeepAside(path);
        if (!kept) {
            result.error = Guard(path, Engine::Concat("The save file cannot be read (", why, ") nor kept aside (",
                                                      kept.error().message, "); play starts from the starting values"));
            return result;
        }
        result.warnings.push_back(Engine::Concat("The save file cannot be read (", why, "); it was kept as ",
                                                 kept->string(), ", and play starts from the starting values."));
        return result;
    }
    result.status = ReadStatus::Loaded;
    DropStatesThatMisfit(*parsed, fitsItsBoard);
    // Moves only the progress out; the list of dropped entries in the same object is still used
    // below.
    result.data = std::move(parsed->data);
    const std::vector<std::string>& dropped = parsed->dropped;
    for (const std::string& state : dropped) {
        result.warnings.push_back(Engine::Concat("Left out ", state, "; that level starts afresh."));
    }
    // With nothing left out the file already says what was loaded, so it is neither copied nor
    // written again.
    if (dropped.empty()) return result;
    // Has to come before the write below, which replaces the only text that still holds the
    // dropped entries. It uses the text read above, so the copy is what was parsed.
    Engine::Result<std::filesystem::path> copy = Engine::FileStore::KeepCopyAside(path, *text);
    if (!copy) {
        result.error = Guard(path, Engine::Concat("A copy of the save file as it was cannot be kept (",
                                                  copy.error().message, ")"));
        // The loaded progress is still returned and can be played; only saving is blocked, because
        // the file is now the one place that holds the dropped entries.
        return result;
    }
    result.warnings.push_back(Engine::Concat("A copy of the save file as it was is kept as ", copy->string(), "."));
    // Written back at once without what was left out, so that the next start does not copy it again.
    Engine::Status written = Engine::FileStore::Write(path, ToText(result.data));
    // Only a warning: the copy is already kept, and later saves may still succeed, so the path is
    // not guarded.
    if (!written) result.warnings.push_back(Engine::Concat("The save file could not be written back: ", written.error().message));
    return result;
}

// Refuses in two cases, both before the disk is touched: a path that Load guarded, and a text
// larger than the reader takes. The guard is tested first, as it needs no text to be built.
Engine::Status SaveFile::Write(const std::filesystem::path& path, const SaveData& data) {
    if (Guarded().count(path) > 0) {
        return Engine::Error{EEXIST, Engine::Concat("not saved over ", path.string(),
                                                               ": it holds what could not be kept aside")};
    }
    const std::string text = ToText(data);
    // The next start would keep such a file aside and start afresh; the previous save is worth more.
    if (text.size() > ProgressLimits::kMaxSaveBytes) {
        return Engine::Error{EFBIG, Engine::Concat("not saved: the save would be ", text.size(), " bytes, more than the ",
                                                   ProgressLimits::kMaxSaveBytes, " it may hold; ", path.string(),
                                                   " keeps the previous save")};
    }
    return Engine::FileStore::Write(path, text);
}

// Writes year, month and day only, so the time of day is lost and ParseDate gives back midnight.
// The zero padding keeps small numbers at full width: year 1, month 1, day 1 becomes "00010101".
std::string SaveFile::FormatDate(const Engine::LocalDateTime& unclamped) {
    // Eight digits is all the reader takes: a date past year 9999 is written as its last day.
    const Engine::LocalDateTime date = ProgressLimits::ClampDate(unclamped);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year, date.month, date.day);
    return buffer;
}

std::optional<Engine::LocalDateTime> SaveFile::ParseDate(std::string_view text) {
    // The three widths below add up to 8, so this test also keeps every index into the text in
    // range.
    if (text.size() != 8) return std::nullopt;
    int value[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t pos = 0;
    for (int part = 0; part < 3; ++part) {
        for (int k = 0; k < widths[part]; ++k, ++pos) {
            char c = text[pos];
            if (c < '0' || c > '9') return std::nullopt;
            // Builds each part digit by digit: "0312" gives 0, 3, 31, 312. Since only the
            // characters 0 to 9 pass, signs and spaces are refused.
            value[part] = value[part] * 10 + (c - '0');
        }
    }
    Engine::LocalDateTime date{value[0], value[1], value[2], 0, 0, 0, 0};
    // Eight digits need not name a real day; month 13, for example, is turned down here.
    if (!date.IsValid()) return std::nullopt;
    return date;
}

}  // namespace Tollgrove::WordGame
