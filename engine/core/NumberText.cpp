/*
 * Converts numbers to and from text with one of two implementations, chosen at compile time by
 * whether the library has floating-point from_chars and to_chars. Both parsers insist on using up
 * the whole text and write to the output only on success. The fallback screens the characters
 * before strtod sees them, and finds the shortest output by trying growing precisions.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Engine {

#if defined(__cpp_lib_to_chars)

bool NumberText::ParseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    double parsed = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // from_chars stops at the first character it cannot use, so "12px" ends before "px" and fails
    // the ptr test. It also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc{} || ptr != end || text.empty() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

void NumberText::AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

#else

bool NumberText::ParseDouble(std::string_view text, double& value) {
    // strtod also takes spaces, "+", hexadecimal and words; from_chars takes none of them.
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && c != '-' && c != '.' && c != 'e' && c != 'E' && c != '+') return false;
    }
    // A plus sign passed the filter for the sake of exponents such as "3e+2"; in front it is
    // refused.
    if (text.front() == '+') return false;
    // strtod needs a terminated string, which a string_view does not promise; the 64-character
    // limit leaves room for the terminator.
    char buffer[65];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    double parsed = std::strtod(buffer, &end);
    // An overflowing number such as "1e999" comes back infinite and is refused here.
    if (end != buffer + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

void NumberText::AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Stops at the first precision that reads back equal: 0.1f succeeds with one digit, 16777216
    // needs eight. Nine significant digits are enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        int n = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (n > 0 && std::strtof(buffer, nullptr) == value) {
            out.append(buffer, static_cast<std::size_t>(n));
            return;
        }
    }
    out += buffer;
}

#endif

}  // namespace Engine
