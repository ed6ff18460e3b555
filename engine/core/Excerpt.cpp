/*
 * Walks the text one decoded character at a time and writes each as itself, as a doubled backslash
 * or as one escape per byte. The limit counts characters read, so the output can be longer than
 * it.
 */
#include "engine/core/Excerpt.h"

#include "engine/core/Utf8.h"

namespace Engine {

namespace {

bool Shown(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;           // C0 and C1 controls, DEL
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E)) return false;  // zero width, bidi
    if ((c >= 0x2066 && c <= 0x2069) || c == 0xFEFF) return false;
    return true;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char b : bytes) {
        // A plain char may be negative and would give a bad index. Byte 0xE2 splits into 14 and 2,
        // written as `\xE2`.
        const auto u = static_cast<unsigned char>(b);
        out += "\\x";
        out += kHex[u >> 4];
        out += kHex[u & 0x0F];
    }
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t shown = 0;
    std::size_t k = 0;
    while (k < text.size() && shown < maxCharacters) {
        char32_t c = 0;
        std::size_t length = DecodeUtf8(text.substr(k), c);
        // Nothing decodes here, so one byte is escaped and skipped; this keeps the loop moving.
        if (length == 0) {
            AppendEscaped(out, text.substr(k, 1));
            length = 1;
        } else if (c == '\\') {
            out += "\\\\";
        } else if (Shown(c)) {
            out.append(text.substr(k, length));
        } else {
            AppendEscaped(out, text.substr(k, length));
        }
        k += length;
        ++shown;
    }
    if (k < text.size()) out += "...";
    return out;
}

}  // namespace Engine
