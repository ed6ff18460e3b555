#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// The text form of the stored settings: a header line "tollgrove-settings 1", then one entry a line,
/// "i KEY NUMBER" or "s KEY VALUE". Keys and values are escaped (%XX for every byte outside letters,
/// digits and "_-."), so that any bytes survive; an empty field is written "%". Lines may end in CRLF.
class SettingsFile {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct SkippedLine {
        std::size_t number = 0;  ///< 1-based
        std::string reason;
    };
    struct Contents {
        Values values;
        /// The lines that were skipped; the other lines still count.
        std::vector<SkippedLine> skipped;
    };

    /// An error ("not a settings file") when the header is wrong.
    static Result<Contents> Parse(std::string_view text);
    static std::string Serialise(const Values& values);
};

}  // namespace Engine
