#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/FileStore.h"
#include "game/Game/BoardState.h"
#include "game/Game/JsonNode.h"
#include "game/Game/JsonValue.h"
#include "game/Game/SaveData.h"

namespace Tollgrove::WordGame {

/// The save file's content and its storage: conversion between `SaveData` and the file's one-line JSON
/// text, reading it at start-up and writing it through the file store. `GameManager` saves and loads
/// through it; so does the `savefile` tool.
class SaveFile {
public:
    /// What a readable save holds.
    struct Contents {
        SaveData data;
        /// Board states left out because they cannot be used, one message each that names the state
        /// (`board state "Animals_1": ...`); the rest of the save is read as usual.
        std::vector<std::string> dropped;
    };
    enum class ReadStatus { Missing, Loaded, Unreadable };
    /// What `Load` found and what it did about it, in messages for the log.
    struct LoadResult {
        ReadStatus status = ReadStatus::Missing;
        SaveData data;
        std::vector<std::string> warnings;
        /// Set when the file could not be kept aside: `Write` then refuses to replace it.
        std::string error;
    };

    static JsonValue ConvertBoardStateToJson(const BoardState& boardState);
    static JsonValue ToJson(const SaveData& data);
    /// The "customBoards" list: every kept board's code, order, completion and state.
    static JsonValue CustomBoardsToJson(const SaveData& data);
    /// The file's text: exactly `Utilities::ConvertToJsonString(ToJson(data))`, written without building
    /// the tree.
    static std::string ToText(const SaveData& data);

    /// Reads a board state object. An error when a tile letter is not exactly one character, a hint
    /// entry is not two integers joined by ",", or the record breaks its invariants.
    static Engine::Result<BoardState> CreateBoardStateFromJson(const JsonNode& node);
    /// The progress in a save's text, or why the text is not a readable save. `now` is the moment used
    /// when "NextDailyPuzzleAt" is empty.
    static Engine::Result<Contents> FromText(std::string_view text, const Engine::LocalDateTime& now);

    /// Reads and parses the file; no side effects. None when there is no file; an error when it cannot
    /// be read or is not a save.
    static Engine::Result<std::optional<Contents>> Read(const std::filesystem::path& path,
                                                        const Engine::LocalDateTime& now);
    /// Reads the file as the game does at start-up. An unreadable file is moved aside; when board states
    /// were dropped, a copy of the file as it was is kept aside and the file is written back without
    /// them, so that the next start finds it whole. When the file (or its copy) cannot be kept aside, the
    /// file is the only copy of what it holds, and `Write` refuses to replace it for the rest of the run
    /// (until the next `Load`). `fitsItsBoard`, when given, tells a state that no longer fits its board
    /// file; such a state is dropped like any other that cannot be used.
    static LoadResult Load(const std::filesystem::path& path, const Engine::LocalDateTime& now,
                           const std::function<Engine::Status(const BoardState&)>& fitsItsBoard = {});
    /// Writes the progress through `Engine::FileStore::Write`, unless `Load` found a file there that it
    /// could not keep aside, or the text would be larger than the reader takes
    /// (`ProgressLimits::kMaxSaveBytes`): the previous file then stays.
    static Engine::Status Write(const std::filesystem::path& path, const SaveData& data);
    /// "yyyyMMdd" of the date, taken within `ProgressLimits::kEarliestDate` to `kLatestDate`.
    static std::string FormatDate(const Engine::LocalDateTime& date);
    /// Exactly eight digits forming a real date; none otherwise.
    static std::optional<Engine::LocalDateTime> ParseDate(std::string_view text);
};

}  // namespace Tollgrove::WordGame
