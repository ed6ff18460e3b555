/*
 * Writes a scene as JSON text, to a string or a file. ToJson visits the objects and AppendObject
 * writes each one, with small helpers that append single values to the same string. A helper whose
 * component is absent or disabled writes null, or leaves its keys out, so the text stays valid
 * JSON either way. Quote does the escaping here and for ReaderView as well.
 */
#include "engine/automation/SceneDump.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

void AppendNumber(std::string& out, float value) { NumberText::AppendFloat(out, value); }

void AppendWorldRect(std::string& out, const GameObject& object) {
    const RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) {
        out += "null";
        return;
    }
    Rect r = rect->WorldRect();
    const float values[4] = {r.x, r.y, r.width, r.height};
    out += '[';
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += ',';
        // To a thousandth of a pixel: below that is the float noise of a scale factor (0 is not -3e-05).
        const float rounded = std::round(values[i] * 1000.0f) / 1000.0f;
        // The comparison also catches negative zero: -0.00003 rounds to -0, which equals 0.0f and
        // is replaced by a plain 0.
        AppendNumber(out, rounded == 0.0f ? 0.0f : rounded);
    }
    out += ']';
}

// Takes the Graphic base, so one function serves both the Image and the Text of an object.
void AppendColor(std::string& out, const Graphic* graphic) {
    if (graphic == nullptr || !graphic->Enabled()) {
        out += "null";
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const Color c = graphic->DrawColor();
    out += "\"#";
    for (float channel : {c.r, c.g, c.b, c.a}) {
        // Clamping comes first because a channel above 1 would give a number over 255 and index
        // past the end of kHex. A channel of 0.5 becomes 127.5, rounds to 128 and is written as
        // 80.
        const auto byte = static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    out += '"';
}

// The size a player sees, in the units of the canvas's reference resolution.
void AppendFontSize(std::string& out, const Text* text) {
    if (text == nullptr || !text->Enabled()) {
        out += "null";
        return;
    }
    const GameObject* object = text->gameObject();
    // The absolute value keeps the size positive for an object flipped by a negative scale.
    const float onScreen = text->FontSize() * std::fabs(object->transform()->LossyScale().y);
    const Canvas* canvas = Canvas::RootCanvasOf(object);
    // Falls back to 1 without a canvas or with a factor of zero, so the division below is defined.
    // Font size 32 at a scale of 1.5 under a canvas factor of 1.5 gives 48 / 1.5 = 32.
    const float factor = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    AppendNumber(out, onScreen / factor);
}

// What layout checks need in screen pixels: the size of the letters and the width of the text on one line.
void AppendTextPixels(std::string& out, const Text* text) {
    // Writes no keys at all here, unlike AppendFontSize, which has its key already written and
    // must supply a value. Each key below brings its own leading comma for the same reason.
    if (text == nullptr || !text->Enabled()) return;
    const Vector3 scale = text->gameObject()->transform()->LossyScale();
    out += ",\"fontPixels\":";
    AppendNumber(out, text->FontSize() * std::fabs(scale.y));
    out += ",\"textWidth\":";
    // Width follows the x scale, while the letter size above follows y.
    AppendNumber(out, text->text().empty() ? 0.0f : text->PreferredLayoutSize(0) * std::fabs(scale.x));
}

void AppendObject(std::string& out, const GameObject& object) {
    out += "{\"path\":" + SceneDump::Quote(object.Path());
    out += std::string(",\"active\":") + (object.ActiveInHierarchy() ? "true" : "false");
    out += std::string(",\"activeSelf\":") + (object.ActiveSelf() ? "true" : "false");
    if (&object == KeyboardFocus::Get().Focused()) out += ",\"focused\":true";
    out += ",\"rect\":";
    AppendWorldRect(out, object);
    const Text* text = object.GetComponent<Text>();
    // The text is written even when the component is disabled; the colour and font size are then
    // null, which is how a reader of the dump can tell.
    out += ",\"text\":" + (text != nullptr ? SceneDump::Quote(text->text()) : std::string("null"));
    out += ",\"color\":";
    AppendColor(out, object.GetComponent<Image>());
    out += ",\"textColor\":";
    AppendColor(out, text);
    out += ",\"fontSize\":";
    AppendFontSize(out, text);
    AppendTextPixels(out, text);
    out += ",\"components\":[";
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (i > 0) out += ',';
        out += SceneDump::Quote(object.ComponentAt(i)->TypeName());
    }
    out += "]}";
}

}  // namespace

std::string SceneDump::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string SceneDump::ToJson(const Scene& scene) {
    std::string out = "{\"objects\":[\n";
    // The separator goes before each object but the first, which avoids a trailing comma that JSON
    // does not allow.
    bool first = true;
    scene.ForEachObject([&](GameObject& object) {
        if (!first) out += ",\n";
        first = false;
        AppendObject(out, object);
    });
    out += "\n]}\n";
    return out;
}

bool SceneDump::Write(const Scene& scene, const std::filesystem::path& file) {
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, opening the file fails and
    // the check below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string json = ToJson(scene);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    // Closing before the check flushes the buffer, so a failure in that last write also shows in
    // the stream's state.
    out.close();
    if (!out) {
        Log::Error(Concat("[SceneDump] Cannot write ", file.string()));
        return false;
    }
    return true;
}

}  // namespace Engine
