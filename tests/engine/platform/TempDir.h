/*
 * Gives tests scratch space on disk and helpers that write and read whole files as raw bytes. A
 * path from Path() is usable only while its TempDir lives, because the destructor deletes the
 * tree.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine::testing {

/// A fresh directory under the system temp folder, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running at once, and the counter separates
        // instances within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("tg-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Engine::testing
