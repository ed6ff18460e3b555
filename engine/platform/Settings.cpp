/*
 * Keeps the settings in one in-memory store that is filled from the file on first access and
 * written back whole after a change. Getters and setters go through Loaded(), which reads and
 * parses the file once and decides whether saving is allowed. A file that cannot be read or parsed
 * is moved aside, one with bad lines is copied aside; when that fails, writable turns false and
 * Save refuses until Reload leads to a fresh read.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SettingsFile.h"

namespace Engine {

namespace {

struct Store {
    // Tells a store that was read and came out empty from one that was not read yet.
    bool loaded = false;
    bool writable = true;  // false while a file we could not keep a copy of is in the way: never overwrite it
    SettingsFile::Values values;
};

Store& TheStore() {
    static Store store;
    return store;
}

// An unreadable file gives the defaults and is moved aside; false when it could not be.
bool KeepUnreadableAside(const std::filesystem::path& file, const std::string& why) {
    Result<std::filesystem::path> kept = FileStore::KeepAside(file);
    if (!kept) {
        Log::Error(Concat("[Settings] Cannot read ", file.string(), " (", why, ") nor keep it aside (",
                          kept.error().message, "); using the defaults, and changes will not be saved over it."));
        return false;
    }
    Log::Warning(Concat("[Settings] Cannot read ", file.string(), " (", why, "); using the defaults. The file was kept as ",
                        kept->string()));
    // With the old file moved away, its path is free for the next save.
    return true;
}

// Lines that were skipped would be lost by the next save, so the file is copied aside first.
bool KeepSkippedLines(const std::filesystem::path& file, const std::string& content,
                      const std::vector<SettingsFile::SkippedLine>& skipped) {
    for (const SettingsFile::SkippedLine& line : skipped) {
        Log::Warning(Concat("[Settings] Skipped line ", line.number, " of ", file.string(), " (", line.reason,
                            "); the other lines are kept."));
    }
    Result<std::filesystem::path> kept = FileStore::KeepCopyAside(file, content);
    if (!kept) {
        Log::Error(Concat("[Settings] Cannot keep a copy of ", file.string(), " (", kept.error().message,
                          "); changes will not be saved over it."));
        return false;
    }
    Log::Warning(Concat("[Settings] A copy of the file as it was is kept as ", kept->string()));
    return true;
}

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    // Set before the read, not after it: Save() below calls Loaded() again and must get this store
    // back instead of starting a second read.
    store.loaded = true;
    store.writable = true;
    store.values.clear();
    std::filesystem::path file = Settings::FilePath();
    Result<std::string> content = FileStore::Read(file);
    if (!content) {
        // A missing file is no failure: the values stay empty and saving stays allowed.
        if (!content.error().Missing()) store.writable = KeepUnreadableAside(file, content.error().message);
        return store;
    }
    Result<SettingsFile::Contents> parsed = SettingsFile::Parse(*content);
    if (!parsed) {
        store.writable = KeepUnreadableAside(file, parsed.error().message);
        return store;
    }
    // Has to happen before the Save() below, which writes out store.values.
    store.values = std::move(parsed->values);
    if (parsed->skipped.empty()) return store;
    store.writable = KeepSkippedLines(file, *content, parsed->skipped);
    // Written back at once without the skipped lines, so that the next start does not copy it again.
    if (store.writable) Settings::Save();
    return store;
}

}  // namespace

std::filesystem::path Settings::FilePath() { return Application::PersistentDataPath() / kFileName; }

int Settings::GetInt(std::string_view key, int defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    // get_if gives null when the key holds the other type, where std::get would throw.
    const int* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : defaultValue;
}

void Settings::SetInt(std::string_view key, int value) {
    // An empty key would not survive the file: ParseLine rejects it, so the entry would be skipped
    // at the next read.
    if (key.empty()) {
        Log::Warning("[Settings] Refused an empty key.");
        return;
    }
    Loaded().values[std::string(key)] = value;
    // The result is not passed on: when the write fails, Save has logged it and the new value
    // still holds in memory.
    Save();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (key.empty()) {
        Log::Warning("[Settings] Refused an empty key.");
        return;
    }
    // Replaces whatever the key held before, an integer included.
    Loaded().values[std::string(key)] = std::string(value);
    Save();
}

bool Settings::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

void Settings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    // Nothing changed, so the file is not rewritten.
    if (it == store.values.end()) return;
    store.values.erase(it);
    Save();
}

void Settings::DeleteAll() {
    // The file itself stays and is left with its header line only.
    Loaded().values.clear();
    Save();
}

bool Settings::Save() {
    // Goes through Loaded(), so that a Save before any other access reads the file first and does
    // not replace it with an empty store.
    Store& store = Loaded();
    if (!store.writable) {
        Log::Error("[Settings] Not saved: the settings file that could not be kept aside is still in the way.");
        return false;
    }
    Status written = FileStore::Write(FilePath(), SettingsFile::Serialise(store.values));
    if (!written) {
        Log::Error(Concat("[Settings] Cannot save: ", written.error().message));
        return false;
    }
    return true;
}

// Reads nothing itself. The next access also sets writable anew, so saving works again if the file
// can be read or kept aside by then.
void Settings::Reload() {
    TheStore().loaded = false;
    TheStore().values.clear();
}

}  // namespace Engine
