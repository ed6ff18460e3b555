#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Tollgrove::WordGame {

/// A node of a parsed JSON text. The reader accepts standard JSON and the save file's own dialect: the
/// literals true, false and null in any letter case (the writer puts `True` and `False`), and raw control
/// characters, code 0 included, inside strings. Every read is total: a missing member or element, or a
/// node of another kind, reads as the empty node ("" as text, 0, false, no elements).
class JsonNode {
public:
    enum class Kind { Empty, Null, Bool, Number, String, Array, Object };

    /// Deeper nesting than this is refused, so that neither parsing nor destroying a tree can exhaust
    /// the stack.
    static constexpr int kMaxDepth = 256;

    /// Parses a whole text; anything but white space after the value is an error (its message gives
    /// the byte offset).
    static Engine::Result<JsonNode> Parse(std::string_view text);

    JsonNode() = default;

    Kind GetKind() const { return kind; }
    /// The member with that key (the last one when a key repeats), or the empty node.
    const JsonNode& operator[](std::string_view key) const;
    /// The element (array) or member value (object) at that position, or the empty node.
    const JsonNode& At(std::size_t index) const;
    /// Elements of an array or members of an object; 0 for any other node.
    std::size_t Count() const { return children.size(); }

    /// A string's text or a number's or literal's spelling; "" for empty, null, arrays and objects.
    std::string_view AsText() const { return text; }
    /// Decimal text with an optional sign that fits 32 bits; 0 for anything else.
    std::int32_t AsInt() const;
    /// "true"/"false" in any letter case; otherwise true exactly when the text is non-empty.
    bool AsBool() const;
    /// The elements of an array; none for any other node.
    std::span<const JsonNode> AsArray() const;

private:
    friend class JsonParser;

    /// The empty node that missing lookups return.
    static const JsonNode& EmptyNode();

    Kind kind = Kind::Empty;
    std::string text;
    std::vector<JsonNode> children;
    std::vector<std::string> keys;  // objects only, parallel to children
};

}  // namespace Tollgrove::WordGame
