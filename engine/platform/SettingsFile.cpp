/*
 * Converts between the settings map and its text form. Serialise writes the header and one escaped
 * line for each entry; Parse checks the header, hands the other non-empty lines to ParseLine and
 * collects the failures with their line numbers instead of giving up. Escape never leaves a raw
 * blank or line break inside a field, which is what lets the parser split on them.
 */
#include "engine/platform/SettingsFile.h"

#include <charconv>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Parse compares the whole first line with this, so changing it makes existing files unreadable.
constexpr std::string_view kHeader = "tollgrove-settings 1";

std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Cannot be confused with data, since a real percent sign is written as %25.
    if (text.empty()) return "%";  // an empty field still needs a token
    for (char ch : text) {
        // Unsigned, so that a byte above 127 shifts to an index from 8 to 15 and not to a negative
        // one.
        auto c = static_cast<unsigned char>(ch);
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
        if (safe) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Accepts upper-case digits only, the form Escape writes, so %2F is read and %2f is not.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view token, std::string& out) {
    out.clear();
    if (token == "%") return true;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '%') {
            // Taken as it stands, even a byte that Escape would have encoded.
            out.push_back(token[i]);
            continue;
        }
        // Two digits must follow: in "a%4" i is 1 and the size is 3, so 1 + 2 >= 3 rejects it.
        if (i + 2 >= token.size()) return false;
        int hi = HexDigit(token[i + 1]);
        int lo = HexDigit(token[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        // Passes the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return true;
}

using Entry = std::pair<std::string, SettingsFile::Value>;

// One line: "i KEY NUMBER" or "s KEY VALUE"; the reason when it is neither.
Result<Entry> ParseLine(std::string_view line) {
    if (line.size() < 2 || line[1] != ' ' || (line[0] != 'i' && line[0] != 's')) {
        return Error("not \"i KEY NUMBER\" or \"s KEY VALUE\"");
    }
    std::string_view rest = line.substr(2);
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || rest.find(' ', space + 1) != std::string_view::npos) {
        return Error("expected a key and a value separated by one blank");
    }
    Entry entry;
    if (!Unescape(rest.substr(0, space), entry.first) || entry.first.empty()) {
        return Error("the key is not escaped text");
    }
    std::string_view field = rest.substr(space + 1);
    if (line[0] == 'i') {
        int number = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), number);
        // from_chars stops at the first character that does not fit, so "12x" leaves end short of
        // the field's end. A number too large for an int is reported in ec.
        if (ec != std::errc() || end != field.data() + field.size()) return Error("the value is not a 32-bit integer");
        entry.second = number;
        return entry;
    }
    std::string text;
    if (!Unescape(field, text)) return Error("the value is not escaped text");
    entry.second = std::move(text);
    return entry;
}

}  // namespace

Result<SettingsFile::Contents> SettingsFile::Parse(std::string_view text) {
    Contents result;
    std::size_t number = 0;
    std::size_t pos = 0;
    // The test for number == 0 lets an empty text in once, so that it fails the header check
    // instead of passing as a file without entries.
    while (pos < text.size() || number == 0) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (++number == 1) {
            if (line != kHeader) return Error("not a settings file");
            continue;
        }
        // Not reported as skipped, but already counted, so later line numbers still match the
        // file.
        if (line.empty()) continue;
        Result<Entry> entry = ParseLine(line);
        if (!entry) {
            result.skipped.push_back({number, std::move(entry).error().message});
            continue;
        }
        // A key that occurs twice keeps its last value.
        result.values[std::move(entry->first)] = std::move(entry->second);
    }
    return result;
}

std::string SettingsFile::Serialise(const Values& values) {
    std::string out(kHeader);
    out.push_back('\n');
    // The map is sorted by key, so equal values give the same text.
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            out += "i " + Escape(key) + " " + std::to_string(*number) + "\n";
        } else {
            out += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    return out;
}

}  // namespace Engine
