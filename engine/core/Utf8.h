#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The length of the valid UTF-8 sequence at the start of `text`, with its code point in `codePoint`;
/// 0 when the text is empty or starts with anything else (the cases `Utf8ToUtf16` refuses).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);
/// UTF-8 to UTF-16. None for invalid UTF-8 (overlong forms, surrogates, values past U+10FFFF, cut
/// sequences). Characters beyond the Basic Multilingual Plane become surrogate pairs.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
/// One 16-bit character as UTF-8.
std::string Utf16ToUtf8(char16_t c);
/// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
/// True when the text holds a surrogate (a character outside the Basic Multilingual Plane).
bool HasSurrogates(std::u16string_view utf16);

}  // namespace Engine
