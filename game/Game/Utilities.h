#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Board/WordBoard.h"
#include "game/Game/JsonValue.h"

namespace Tollgrove::WordGame {

/// Shared helpers of the game: board ids, board files, the save file's JSON writer and the time source.
class Utilities {
public:
    /// The folder of the packaged board files.
    static constexpr std::string_view BoardFilesDirectory = "WordGameBoardFiles";

    /// "{category}_{index}" with every blank of the result replaced by "_".
    static std::string FormatBoardId(std::string_view category, std::int32_t index);

    /// The resource pack holding a category's board files ("WordGameBoardFiles/{category}", blanks as in
    /// board ids): the browser fetches it when the category is first opened or played.
    static std::string BoardPackOf(std::string_view category);

    /// Reads the packaged board file of that id. None when there is none; a malformed file, or one that
    /// `BoardFile::Validate` refuses, is logged with the id and the reason and is likewise none.
    static std::optional<WordBoard> LoadWordBoard(std::string_view boardId);

    /// Board files are written only by the authoring tool; in the game this logs an error and writes
    /// nothing.
    static void SaveWordBoard(const WordBoard& wordBoard, std::string_view directoryInResources);

    /// The save file's dialect: map entries in insertion order, strings between quotes as
    /// `JsonValue::AppendQuoted` writes them (so every string reads back as it was), integers in
    /// decimal, booleans as `True` and `False`, no white space.
    static std::string ConvertToJsonString(const JsonValue& data);
    /// Appends the same text to `out` (the save path reuses one buffer).
    static void AppendJsonString(const JsonValue& data, std::string& out);

    /// Milliseconds of the engine's wall clock, the time base of tweens. Only differences are
    /// meaningful: the clock is monotonic (or manual in tests), not calendar time.
    static double SystemTimeInMilliseconds();

    /// Width of the main camera's view in world units: 2 x orthographic size x aspect. 0, with a
    /// warning, when there is no main camera.
    static float WorldWidth();
};

}  // namespace Tollgrove::WordGame
