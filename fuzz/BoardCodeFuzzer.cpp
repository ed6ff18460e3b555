// Feeds arbitrary bytes to the readers of what a player pastes or follows: a board link's code, a typed
// word list and a title. A code that decodes must hold words and a title that pass the typed checks and
// must encode to a code that decodes to the same board; typed words and a title that pass the checks must
// encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Board/BoardCode.h"

using Tollgrove::WordGame::BoardCode;
using Tollgrove::WordGame::CustomBoard;

namespace {

bool PassesTheTypedChecks(const CustomBoard& board) {
    std::string joined;
    for (const std::string& word : board.words) joined += word + " ";
    BoardCode::Rule rule = BoardCode::Rule::None;
    std::string message;
    const auto words = BoardCode::ReadWords(joined, rule, message);
    return words && *words == board.words && BoardCode::CheckTitle(board.title, rule, message);
}

void MustRoundTrip(const CustomBoard& board) {
    const std::string code = BoardCode::Encode(board);
    std::string reason;
    const auto again = BoardCode::Decode(code, reason);
    if (code.size() > BoardCode::kMaxCodeLength || !again || *again != board) std::abort();
    if (BoardCode::CodeInText(BoardCode::Link("https://example.invalid/play", code)) != code) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // What a link or a paste holds is a view into the text itself.
    const std::string_view candidate = BoardCode::CodeInText(text);
    if (!candidate.empty() && (candidate.data() < text.data() || candidate.data() + candidate.size() >
                                                                     text.data() + text.size())) {
        std::abort();
    }
    std::string reason;
    if (const auto board = BoardCode::Decode(candidate, reason)) {
        if (!PassesTheTypedChecks(*board) || board->seed < 0 || board->seed > BoardCode::kMaxSeed) std::abort();
        MustRoundTrip(*board);
    }

    // The same bytes as the create screen's two fields: words up to the first newline, then the title.
    const std::size_t cut = text.find('\n');
    BoardCode::Rule rule = BoardCode::Rule::None;
    std::string message;
    const auto words = BoardCode::ReadWords(text.substr(0, cut), rule, message);
    if (!words && (rule == BoardCode::Rule::None || message.empty())) std::abort();
    if (!words) return 0;
    CustomBoard board{*words, "", static_cast<std::int32_t>(size % (BoardCode::kMaxSeed + 1u))};
    if (cut != std::string_view::npos && BoardCode::CheckTitle(text.substr(cut + 1), rule, message)) {
        board.title = std::string(text.substr(cut + 1));
    }
    if (!PassesTheTypedChecks(board)) std::abort();
    MustRoundTrip(board);
    return 0;
}
