#include "game/Game/JsonValue.h"

namespace Tollgrove::WordGame {

JsonValue& JsonValue::Add(std::string key, JsonValue entry) {
    if (!std::holds_alternative<Map>(value)) value = Map{};
    std::get<Map>(value).push_back(JsonMember{std::move(key), std::move(entry)});
    return *this;
}

}  // namespace Tollgrove::WordGame
