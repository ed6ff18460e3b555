/*
 * Turns JSON text into a tree of JsonNode values and reads numbers, flags and members back out of
 * it. JsonParser moves one cursor, pos_, through the text; its Parse methods return false on
 * failure, which unwinds the whole descent while the first error is kept for Run to report.
 * Numbers and true or false stay as text in the node and are converted when AsInt or AsBool is
 * called. Lookups that find nothing yield a shared empty node, so chained reads need no checks.
 */
#include "game/Game/JsonNode.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame {

/// Recursive descent over the text; depth is bounded by `JsonNode::kMaxDepth`.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    Engine::Result<JsonNode> Run() {
        // Skips a UTF-8 byte order mark; error positions still count from the start of the text,
        // mark included.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        JsonNode root;
        if (ParseValue(root, 0)) {
            SkipSpace();
            // One value is the whole document: "{} x" fails at byte 3.
            if (pos_ == text_.size()) return root;
            Fail("unexpected text after the value");
        }
        return Engine::Error(Engine::Concat(error_, " at byte ", errorPos_));
    }

private:
    // Keeps the first error and returns false, so callers can return it directly. The position is
    // pos_ at the call, which is why some callers step back first.
    bool Fail(std::string_view message) {
        if (error_.empty()) {
            error_ = message;
            errorPos_ = pos_;
        }
        return false;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Needs a character to read: check AtEnd first.
    char Peek() const { return text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // The depth is the number of containers already open. If the limit were 2, [[1]] would pass
    // and [[[1]]] would fail at its third bracket.
    bool ParseValue(JsonNode& out, int depth) {
        SkipSpace();
        if (AtEnd()) return Fail("unexpected end of text");
        char c = Peek();
        if (c == '{' || c == '[') {
            if (depth >= JsonNode::kMaxDepth) return Fail("nesting too deep");
            return c == '{' ? ParseObject(out, depth + 1) : ParseArray(out, depth + 1);
        }
        if (c == '"') {
            out.kind = JsonNode::Kind::String;
            return ParseString(out.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
        return ParseLiteral(out);
    }

    bool ParseObject(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Object;
        ++pos_;  // '{'
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            // Also turns down a trailing comma, as a name must follow each ','.
            if (AtEnd() || Peek() != '"') return Fail("expected a member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (AtEnd() || Peek() != ':') return Fail("expected ':'");
            ++pos_;
            JsonNode value;
            if (!ParseValue(value, depth)) return false;
            // keys and children grow together, so equal indices belong together. A repeated name
            // is stored again, and operator[] settles which one counts.
            out.keys.push_back(std::move(key));
            out.children.push_back(std::move(value));
            if (!ParseSeparator('}')) return false;
            if (closed_) return true;
        }
    }

    bool ParseArray(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Array;
        ++pos_;  // '['
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            JsonNode value;
            // A trailing comma fails here, because ']' cannot start a value.
            if (!ParseValue(value, depth)) return false;
            out.children.push_back(std::move(value));
            if (!ParseSeparator(']')) return false;
            if (closed_) return true;
        }
    }

    // After a member or element: ',' continues, `close` ends (sets closed_).
    bool ParseSeparator(char close) {
        SkipSpace();
        // Nested containers share this flag, so it is cleared for each separator and must be read
        // right after the call.
        closed_ = false;
        if (AtEnd()) return Fail("unexpected end of text");
        char c = Peek();
        ++pos_;
        if (c == ',') return true;
        if (c == close) {
            closed_ = true;
            return true;
        }
        // Steps back so that the error names the offending byte.
        --pos_;
        return Fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
    }

    // Raw bytes (control characters and code 0 included) are kept; escapes are decoded to UTF-8.
    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        while (true) {
            std::size_t start = pos_;
            while (!AtEnd() && Peek() != '"' && Peek() != '\\') ++pos_;
            // Copies a whole run up to the next quote or backslash, then decodes one escape and
            // goes on.
            out.append(text_.substr(start, pos_ - start));
            if (AtEnd()) return Fail("unterminated string");
            if (Peek() == '"') {
                ++pos_;
                return true;
            }
            if (!ParseEscape(out)) return false;
        }
    }

    bool ParseEscape(std::string& out) {
        ++pos_;  // backslash
        if (AtEnd()) return Fail("unterminated string");
        char c = Peek();
        ++pos_;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': return ParseUnicodeEscape(out);
            default: --pos_; return Fail("invalid escape");
        }
    }

    // Moves pos_ past the four digits on success only; after a failure it still stands at the
    // first digit.
    bool ReadHex4(char32_t& value) {
        if (text_.size() - pos_ < 4) return Fail("invalid \\u escape");
        value = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text_[pos_ + static_cast<std::size_t>(k)];
            int digit = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return Fail("invalid \\u escape");
            value = value * 16 + static_cast<char32_t>(digit);
        }
        pos_ += 4;
        return true;
    }

    // A surrogate pair becomes one code point; a lone surrogate becomes U+FFFD.
    bool ParseUnicodeEscape(std::string& out) {
        char32_t unit = 0;
        if (!ReadHex4(unit)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            std::size_t mark = pos_;
            pos_ += 2;
            char32_t low = 0;
            if (!ReadHex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Engine::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            pos_ = mark;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        Engine::AppendUtf8(out, unit);
        return true;
    }

    // Reports whether there was a digit at all, which makes "-", "1." and "1e" invalid.
    bool SkipDigits() {
        std::size_t start = pos_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        return pos_ > start;
    }

    // Checks the form but not the size, and accepts leading zeros; the digits are kept as written.
    bool ParseNumber(JsonNode& out) {
        std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        if (!SkipDigits()) return Fail("invalid number");
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            if (!SkipDigits()) return Fail("invalid number");
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!SkipDigits()) return Fail("invalid number");
        }
        out.kind = JsonNode::Kind::Number;
        out.text = text_.substr(start, pos_ - start);
        return true;
    }

    // Folds a alone, so b must be given in lower case.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k) {
            char c = a[k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[k]) return false;
        }
        return true;
    }

    // Takes the whole run of letters, so "nullx" fails instead of reading as null. Any other stray
    // character gives an empty word and fails too.
    bool ParseLiteral(JsonNode& out) {
        std::size_t start = pos_;
        while (!AtEnd() && ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z'))) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        if (EqualsIgnoringCase(word, "true") || EqualsIgnoringCase(word, "false")) {
            out.kind = JsonNode::Kind::Bool;
            out.text = word;
            return true;
        }
        if (EqualsIgnoringCase(word, "null")) {
            out.kind = JsonNode::Kind::Null;
            return true;
        }
        pos_ = start;
        return Fail("unexpected character");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool closed_ = false;
    std::string error_;
    std::size_t errorPos_ = 0;
};

Engine::Result<JsonNode> JsonNode::Parse(std::string_view text) { return JsonParser(text).Run(); }

// One static node serves every failed lookup; its empty text reads as 0 and false.
const JsonNode& JsonNode::EmptyNode() {
    static const JsonNode empty;
    return empty;
}

// Searches from the back, so the last of repeated names wins: {"a":1,"a":2} gives 2.
const JsonNode& JsonNode::operator[](std::string_view key) const {
    for (std::size_t k = keys.size(); k-- > 0;) {
        if (keys[k] == key) return children[k];
    }
    return EmptyNode();
}

// Works on objects too, giving member values in the order they were read.
const JsonNode& JsonNode::At(std::size_t index) const {
    return index < children.size() ? children[index] : EmptyNode();
}

// Looks at the text alone, so the string "42" reads as 42. Fractions, exponents and values out of
// range give 0 rather than a rounded or clamped number.
std::int32_t JsonNode::AsInt() const {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return 0;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Stops long before 64 bits overflow. The one extra lets 2147483648 through, which is
        // needed for -2147483648; without a minus sign the check below turns it into 0.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

// Text other than "false" in some letter case is true unless empty, so the number 0 reads as true
// and null as false.
bool JsonNode::AsBool() const {
    std::string_view t = text;
    if (t.size() == 4 || t.size() == 5) {
        std::string lower(t);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    return !t.empty();
}

// A view of the node's own children, valid while the node lives unchanged. Objects give an empty
// span, unlike At.
std::span<const JsonNode> JsonNode::AsArray() const {
    if (kind != Kind::Array) return {};
    return children;
}

}  // namespace Tollgrove::WordGame
