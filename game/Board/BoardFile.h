#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

/// Reads and writes the one-line board file: "id,size,WORD_WORD,cells", three characters per cell
/// (used flag, letter flag, letter). The text is UTF-8; every letter is one 16-bit character.
class BoardFile {
public:
    /// The board sides the game plays (the generator makes no others).
    static constexpr std::int32_t kMinSize = 2;
    static constexpr std::int32_t kMaxSize = 6;
    /// Every word takes at least one cell of a board of at most 6 x 6.
    static constexpr std::size_t kMaxWords = 36;
    /// A 6 x 6 board file takes well under 1 KiB; a larger one is refused before it is parsed.
    static constexpr std::size_t kMaxFileBytes = 16384;

    /// Fields after the fourth are ignored; one or two characters after the last whole cell (a line
    /// break) are ignored; the cell count is not compared with size x size. Errors: fewer than four
    /// fields, a size that is not a decimal 32-bit number, invalid UTF-8, a letter outside the Basic
    /// Multilingual Plane.
    static Engine::Result<WordBoard> Parse(std::string_view text);

    /// `Parse`, then `Validate`: the one reading every program uses, so that they all accept and refuse
    /// the same boards. A text longer than `kMaxFileBytes` is refused unread, then `CheckBounds` applies.
    static Engine::Result<WordBoard> Read(std::string_view text);

    /// Search steps `ReadPlayable` spends on tracing a board: a level opens once, so well beyond a frame's
    /// budget (about 15 ms when spent in full on a 6 x 6 board).
    static constexpr std::uint64_t kTraceBudget = 1'000'000;
    /// `Read`, then the words must be traceable as chains of neighbouring cells covering every letter
    /// (`TraceCheck`; a board the search cannot decide within `kTraceBudget` counts as playable): what the
    /// game opens and what `catalogue-check` accepts.
    static Engine::Result<WordBoard> ReadPlayable(std::string_view text);

    /// Why a board is beyond what the game plays, if it is: a size outside `kMinSize` to `kMaxSize`, more
    /// than `kMaxWords` words. `Read` and `Format` apply it; the checker's tools take any size.
    static Engine::Status CheckBounds(const WordBoard& board);

    /// Why a read board cannot be played, if it cannot: the cells must be size x size, the letters
    /// of the cells with a letter must be exactly the letters of the words, and every word must be
    /// non-empty, within the Basic Multilingual Plane and free of '"' and '\\' (the save file stores
    /// the words and letters as strings).
    static Engine::Status Validate(const WordBoard& board);

    /// The file text for a board, ending with a line break. A cell writes "1" for true and "0" for false,
    /// and "0" as the letter of a cell without one. Refuses an id or a letter holding ",", and a
    /// word holding "," or "_", since the reader would split them, and any board `CheckBounds` or `Validate` refuses.
    static Engine::Result<std::string> Format(const WordBoard& board);

    /// Reads a decimal 32-bit integer (optional sign, digits only); none otherwise.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
};

}  // namespace Tollgrove::WordGame
