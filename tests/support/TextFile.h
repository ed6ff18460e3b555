#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine::Testing {

/// The whole of a file as it is on disk, or "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace Engine::Testing
