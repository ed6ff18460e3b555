#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class Scene;

/// A JSON picture of a scene for scripts, tests and bug reports: every object depth-first with its path
/// (as `Scene::Find` reads it), active flags (and `"focused":true` on the keyboard's focus), world
/// rectangle [x, y, width, height] (+y up; null for a
/// plain transform), the text it shows (null without a `Text`), the colours it is drawn with and its
/// component type names in order. Colours are "#rrggbbaa" after the tint: `color` of its enabled
/// `Image`, `textColor` of its enabled `Text` (null without one); `fontSize` is the text's size in
/// reference pixels (its canvas's units, the object's scale included). One object per line, so that the
/// file also reads well with line tools.
class SceneDump {
public:
    static std::string ToJson(const Scene& scene);
    /// Writes `ToJson` to the file (parent folders are created); false, logged, on failure.
    static bool Write(const Scene& scene, const std::filesystem::path& file);
    /// `text` as a JSON string literal, quotes included.
    static std::string Quote(std::string_view text);
};

}  // namespace Engine
