/*
 * Stateless helpers that name boards and resource packs, load board files, write JSON text, and
 * read the clock and the camera. Both naming helpers turn blanks into underscores, so a board's
 * resource path begins with the path of its category's pack: "Sea Life" gives the pack
 * "WordGameBoardFiles/Sea_Life", and its board 3 loads from "WordGameBoardFiles/Sea_Life_3".
 */
#include "game/Game/Utilities.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Resources.h"
#include "game/Board/BoardFile.h"

namespace Tollgrove::WordGame {

std::string Utilities::FormatBoardId(std::string_view category, std::int32_t index) {
    std::string id = Engine::Concat(category, '_', index);
    for (char& c : id) {
        if (c == ' ') c = '_';
    }
    return id;
}

std::string Utilities::BoardPackOf(std::string_view category) {
    std::string pack = Engine::Concat(BoardFilesDirectory, '/', category);
    // The replacement starts after the folder name, so the constant itself is kept as written and
    // just the category part changes.
    std::replace(pack.begin() + static_cast<std::ptrdiff_t>(BoardFilesDirectory.size()), pack.end(), ' ', '_');
    return pack;
}

std::optional<WordBoard> Utilities::LoadWordBoard(std::string_view boardId) {
    std::optional<std::string> text =
        Engine::Resources::LoadText(Engine::Concat(BoardFilesDirectory, '/', boardId));
    if (!text) return std::nullopt;
    // A board the game cannot play is treated like a missing one, after saying why.
    Engine::Result<WordBoard> parsed = BoardFile::ReadPlayable(*text);
    if (!parsed) {
        Engine::Log::Warning(Engine::Concat("[Utilities] The board file of ", Engine::Excerpt(boardId),
                                            " is refused: ", parsed.error().message));
        return std::nullopt;
    }
    // The board is moved out of the result, because returning the dereferenced value plainly would
    // copy it.
    return std::move(*parsed);
}

void Utilities::SaveWordBoard(const WordBoard& wordBoard, std::string_view directoryInResources) {
    Engine::Log::Error(Engine::Concat("[Utilities] Cannot save the board ", wordBoard.id, " to ",
                                      directoryInResources,
                                      ": boards can only be saved in the authoring environment."));
}

namespace {

// A visitor with one overload for each kind of value. Lists and maps visit their children with the
// same object, so nested text lands in the one referenced buffer in order, without temporary
// strings.
struct JsonWriter {
    std::string& out;

    void operator()(std::int64_t number) const {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // cannot run out of room and its error code needs no handling. No terminator is written,
        // hence the append up to `end`.
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
        (void)ec;
        out.append(buffer, end);
    }
    void operator()(bool flag) const { out += flag ? "True" : "False"; }
    void operator()(const std::string& text) const { JsonValue::AppendQuoted(out, text); }
    void operator()(const JsonValue::List& list) const {
        out += '[';
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (k > 0) out += ',';
            std::visit(*this, list[k].value);
        }
        out += ']';
    }
    void operator()(const JsonValue::Map& map) const {
        out += '{';
        // Keys go through the string overload and are quoted like values. A map with "a" holding
        // the list 1, true becomes {"a":[1,True]}.
        for (std::size_t k = 0; k < map.size(); ++k) {
            if (k > 0) out += ',';
            (*this)(map[k].key);
            out += ':';
            std::visit(*this, map[k].value.value);
        }
        out += '}';
    }
};

}  // namespace

void Utilities::AppendJsonString(const JsonValue& data, std::string& out) {
    std::visit(JsonWriter{out}, data.value);
}

std::string Utilities::ConvertToJsonString(const JsonValue& data) {
    std::string out;
    AppendJsonString(data, out);
    return out;
}

double Utilities::SystemTimeInMilliseconds() {
    return static_cast<double>(Engine::Clock::Get().WallMilliseconds());
}

float Utilities::WorldWidth() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        Engine::Log::Warning("[Utilities] There is no main camera; the world width reads as 0.");
        return 0.0f;
    }
    return 2.0f * camera->orthographicSize * camera->Aspect();
}

}  // namespace Tollgrove::WordGame
