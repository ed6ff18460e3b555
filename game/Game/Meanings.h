#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

/// What the shipped words mean: "meanings.txt" in the resources, one "WORD<TAB>meaning" a line (made by
/// content/compose_levels.py from WordNet). Read at the first look-up, not at start-up.
class Meanings {
public:
    static constexpr std::string_view FileName = "meanings.txt";
    /// The resource pack that brings the file where it is fetched when first needed.
    static constexpr std::string_view Pack = FileName;
    /// Longest word and meaning kept; longer lines are refused, as the card has room for two lines.
    static constexpr std::size_t kMaxWord = 36;
    static constexpr std::size_t kMaxMeaning = 200;

    /// The meanings in a file's text; lines without a tab, with an empty or overlong part, are skipped.
    static std::map<std::string, std::string, std::less<>> Parse(std::string_view text);

    /// The meaning of an upper-case word, or none when the data has none (or the file is missing, which
    /// is logged once, like a missing board file; it is looked for again once a resource pack came in).
    /// Where the file is fetched when first needed, `MeaningCard` asks for `Pack` and waits for it first.
    static std::optional<std::string> Of(std::string_view word);
    /// Forgets what was read, so the next look-up reads the file again (tests change the resources).
    static void Forget();
};

}  // namespace Tollgrove::WordGame
