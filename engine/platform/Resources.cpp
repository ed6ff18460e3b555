/*
 * Turns a resource name into a path under one process-wide root and reads the text there. LoadText
 * goes through PathOf, which refuses the names that IsSafeName rejects, so nothing is read for a
 * refused name.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"

namespace Engine {

namespace {
std::filesystem::path& RootPath() {
    // Relative until SetRoot is called, so it resolves against the working directory of the
    // process.
    static std::filesystem::path root = "Resources";
    return root;
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // With <= a name that ends in a slash yields one last empty part, which is refused: for "a/"
    // start becomes 2, equal to the size, and the part from there is empty.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Warning(Concat("[Resources] Refused the resource name \"", Excerpt(name, 160),
                            "\": it would leave the resources directory."));
        return std::nullopt;
    }
    return RootPath() / std::filesystem::path(std::string(name));
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::optional<std::filesystem::path> path = PathOf(name);
    // PathOf has already logged the refusal.
    if (!path) return std::nullopt;
    Result<std::string> text = FileStore::Read(*path);
    if (text) return std::move(*text);
    // A missing resource is the caller's to report; anything else in its place is worth a line here.
    if (!text.error().Missing()) {
        Log::Warning(Concat("[Resources] Cannot read the resource \"", Excerpt(name, 160), "\": ", text.error().message));
    }
    return std::nullopt;
}

}  // namespace Engine
