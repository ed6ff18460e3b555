#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tollgrove::WordGame {

struct JsonMember;

/// A tree of values for the save file's writer (`Utilities::ConvertToJsonString`): integers, booleans,
/// strings (UTF-8), lists, and maps with string keys that keep their insertion order.
class JsonValue {
public:
    using List = std::vector<JsonValue>;
    using Map = std::vector<JsonMember>;

    // Defined below: the map alternative needs `JsonMember` complete.
    JsonValue();
    JsonValue(std::int64_t number);   // NOLINT: values convert implicitly
    JsonValue(std::int32_t number);   // NOLINT
    JsonValue(bool flag);             // NOLINT
    JsonValue(std::string text);      // NOLINT
    JsonValue(const char* text);      // NOLINT
    JsonValue(List list);             // NOLINT
    JsonValue(Map map);               // NOLINT

    /// Appends an entry to a map value (a value that is not a map becomes an empty map first).
    JsonValue& Add(std::string key, JsonValue entry);

    /// Appends `text` between double quotes, so that the reader gives back exactly `text`: '"' and '\'
    /// are escaped, and so are control characters 1 to 31. Code 0 stays a raw byte, the form in which
    /// saves already on devices hold a cell without a letter; the reader takes it back unchanged.
    static void AppendQuoted(std::string& out, std::string_view text);

    std::variant<std::int64_t, bool, std::string, List, Map> value;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

inline JsonValue::JsonValue() : value(Map{}) {}
inline JsonValue::JsonValue(std::int64_t number) : value(number) {}
inline JsonValue::JsonValue(std::int32_t number) : value(std::int64_t{number}) {}
inline JsonValue::JsonValue(bool flag) : value(flag) {}
inline JsonValue::JsonValue(std::string text) : value(std::move(text)) {}
inline JsonValue::JsonValue(const char* text) : value(std::string(text)) {}
inline JsonValue::JsonValue(List list) : value(std::move(list)) {}
inline JsonValue::JsonValue(Map map) : value(std::move(map)) {}

}  // namespace Tollgrove::WordGame
