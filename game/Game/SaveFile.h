#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "game/Game/BoardState.h"
#include "game/Game/JsonNode.h"
#include "game/Game/JsonValue.h"
#include "game/Game/SaveData.h"

namespace Tollgrove::WordGame {

/// The save file's content and its storage: conversion between `SaveData` and the file's one-line JSON
/// text, and the atomic write. `GameManager` saves and loads through it; so does the `savefile` tool.
class SaveFile {
public:
    /// Parsed progress, or the reason the text is not a readable save.
    struct ParseResult {
        std::optional<SaveData> data;
        std::string error;
        explicit operator bool() const { return data.has_value(); }
    };
    enum class ReadStatus { Missing, Loaded, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        SaveData data;
        std::string error;  ///< why the file is unreadable
    };

    static JsonValue ConvertBoardStateToJson(const BoardState& boardState);
    static JsonValue ToJson(const SaveData& data);
    /// The file's text: exactly `Utilities::ConvertToJsonString(ToJson(data))`, written without building
    /// the tree.
    static std::string ToText(const SaveData& data);

    /// Reads a board state object. None, with `error` set, when a tile letter is not exactly one
    /// character, a hint entry is not two integers joined by ",", or the record breaks its invariants.
    static std::optional<BoardState> CreateBoardStateFromJson(const JsonNode& node, std::string& error);
    /// `now` is the moment used when "NextDailyPuzzleAt" is empty.
    static ParseResult FromText(std::string_view text, const Engine::LocalDateTime& now);

    /// Reads and parses the file; no side effects.
    static ReadResult Read(const std::filesystem::path& path, const Engine::LocalDateTime& now);
    /// Replaces the file with `text` through `Engine::FileStore::Write`: the file holds either the old or
    /// the new text whatever happens.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);
    /// Moves an unreadable file aside ("<name>.bad", "<name>.bad2", ...: `Engine::FileStore::KeepAside`),
    /// so that no later save overwrites it. The new path, or none when it could not be moved.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

    /// "yyyyMMdd" of the date.
    static std::string FormatDate(const Engine::LocalDateTime& date);
    /// Exactly eight digits forming a real date; none otherwise.
    static std::optional<Engine::LocalDateTime> ParseDate(std::string_view text);
};

}  // namespace Tollgrove::WordGame
