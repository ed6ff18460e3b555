#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Packaged text resources, read by name from the resources directory ("WordGameBoardFiles/X_0" is the
/// file of that relative path). A name that would leave the directory (absolute, "..", a backslash or a
/// NUL) is refused with a warning.
class Resources {
public:
    /// The font every text is drawn with, by its name inside the resources directory.
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    /// The whole text of the resource, or none when it does not exist or cannot be read (a warning, unless
    /// it is simply missing). Only regular files are read.
    static std::optional<std::string> LoadText(std::string_view name);
    /// The file a name stands for, or none when the name is refused.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);
    /// Whether a name stays inside the resources directory: not empty, not absolute, no "." or ".." part,
    /// no empty part, no backslash, no NUL. Tools that check resources apply the same rule.
    static bool IsSafeName(std::string_view name);
};

}  // namespace Engine
