/*
 * Builds map values entry by entry and turns text into the quoted strings of the save file,
 * copying each run that needs no escape in one piece.
 */
#include "game/Game/JsonValue.h"

namespace Tollgrove::WordGame {

JsonValue& JsonValue::Add(std::string key, JsonValue entry) {
    // Whatever the value held before is dropped here; in a map, a repeated key is appended, not
    // replaced.
    if (!std::holds_alternative<Map>(value)) value = Map{};
    std::get<Map>(value).push_back(JsonMember{std::move(key), std::move(entry)});
    return *this;
}

void JsonValue::AppendQuoted(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c != '"' && c != '\\' && (c >= 0x20 || c == 0)) continue;
        out.append(text.substr(start, i - start));
        start = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(text.substr(start));
    out += '"';
}

}  // namespace Tollgrove::WordGame
