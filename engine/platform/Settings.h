#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Stored key-value settings (integers and strings) kept across runs in "settings.txt" in the private
/// data directory (format: `SettingsFile`). Every change rewrites the file through `FileStore::Write`.
/// A file that cannot be read gives defaults and a warning and is kept aside (`FileStore::KeepAside`:
/// "settings.txt.bad", "settings.txt.bad2", ...); a line that cannot be read is skipped with a warning,
/// the others are kept, and a copy of the file as it was is kept aside. While a file could not be kept
/// aside, nothing is saved over it.
class Settings {
public:
    static constexpr const char* kFileName = "settings.txt";

    /// The stored integer, or `defaultValue` when the key is absent or holds a string.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    /// The stored string, or `defaultValue` when the key is absent or holds an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file now; false (logged) when it could not be written. Changes already save themselves.
    static bool Save();

    /// Forgets what was read, so that the next access reads the file again (after the data directory
    /// changed, and in tests).
    static void Reload();
    /// The file the settings live in.
    static std::filesystem::path FilePath();
};

}  // namespace Engine
