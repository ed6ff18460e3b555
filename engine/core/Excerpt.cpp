#include "engine/core/Excerpt.h"

namespace Engine {

namespace {

// Length of the valid UTF-8 sequence at the start of `text` and its code point; 0 when invalid.
std::size_t DecodeOne(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2, codePoint = first & 0x1F, minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, codePoint = first & 0x0F, minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, codePoint = first & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool Shown(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;           // C0 and C1 controls, DEL
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E)) return false;  // zero width, bidi
    if ((c >= 0x2066 && c <= 0x2069) || c == 0xFEFF) return false;
    return true;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char b : bytes) {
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
        std::size_t length = DecodeOne(text.substr(k), c);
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
