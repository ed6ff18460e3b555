#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// A short, safe rendering of untrusted text for an error message: at most `maxCharacters` characters
/// of it, then "..." when cut. Printable characters (valid UTF-8) stay as they are; control characters,
/// invalid bytes and the invisible format characters that reorder or hide text become \xNN per byte, and
/// `\` becomes `\\` so that an escape is never ambiguous: a message shows the same on any terminal.
std::string Excerpt(std::string_view text, std::size_t maxCharacters = 40);

}  // namespace Engine
