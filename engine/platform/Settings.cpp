#include "engine/platform/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Engine {

namespace {

constexpr std::string_view kHeader = "tollgrove-settings 1";

using Value = std::variant<int, std::string>;

struct Store {
    bool loaded = false;
    bool writable = true;  // false while an unreadable file could not be moved aside: never overwrite it
    std::map<std::string, Value, std::less<>> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Every byte outside a small safe set is written as %XX, so any key or value (spaces, newlines, NULs,
// UTF-8) survives the one-entry-per-line format.
std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    if (text.empty()) return "%";  // an empty field still needs a token
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
        if (safe) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view token, std::string& out) {
    out.clear();
    if (token == "%") return true;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '%') {
            out.push_back(token[i]);
            continue;
        }
        if (i + 2 >= token.size()) return false;
        int hi = HexDigit(token[i + 1]);
        int lo = HexDigit(token[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// One line: "i KEY NUMBER" or "s KEY VALUE".
bool ParseLine(std::string_view line, std::string& key, Value& value) {
    if (line.size() < 2 || line[1] != ' ' || (line[0] != 'i' && line[0] != 's')) return false;
    std::string_view rest = line.substr(2);
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || rest.find(' ', space + 1) != std::string_view::npos) return false;
    if (!Unescape(rest.substr(0, space), key) || key.empty()) return false;
    std::string_view field = rest.substr(space + 1);
    if (line[0] == 'i') {
        int number = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), number);
        if (ec != std::errc() || end != field.data() + field.size()) return false;
        value = number;
        return true;
    }
    std::string text;
    if (!Unescape(field, text)) return false;
    value = std::move(text);
    return true;
}

bool Parse(const std::string& content, std::map<std::string, Value, std::less<>>& values) {
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::string key;
    Value value;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (!ParseLine(line, key, value)) return false;
        values[key] = value;
    }
    return true;
}

// Moves an unreadable file aside without overwriting an earlier one.
bool KeepAside(const std::filesystem::path& file) {
    std::filesystem::path bad = file;
    bad += ".bad";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(bad, ec) && n < 1000; ++n) {
        bad = file;
        bad += ".bad" + std::to_string(n);
    }
    std::filesystem::rename(file, bad, ec);
    if (ec) {
        Log::Error(Concat("[Settings] Could not keep the unreadable file aside as ", bad.string(), ": ", ec.message(),
                          "; changes will not be saved over it."));
        return false;
    }
    Log::Warning(Concat("[Settings] Kept the unreadable file as ", bad.string()));
    return true;
}

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    store.loaded = true;
    store.writable = true;
    store.values.clear();
    std::filesystem::path file = Settings::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return store;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    std::map<std::string, Value, std::less<>> parsed;
    if (!in || !Parse(content.str(), parsed)) {
        Log::Warning(Concat("[Settings] Cannot read ", file.string(), "; using the defaults."));
        in.close();
        store.writable = KeepAside(file);
        return store;
    }
    store.values = std::move(parsed);
    return store;
}

std::string Serialise(const std::map<std::string, Value, std::less<>>& values) {
    std::string out(kHeader);
    out.push_back('\n');
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            out += "i " + Escape(key) + " " + std::to_string(*number) + "\n";
        } else {
            out += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    return out;
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        Log::Error(Concat("[Settings] Cannot write ", temp.string(), ": ", std::strerror(errno)));
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        Log::Error(Concat("[Settings] Cannot save ", file.string(), ec ? ": " + ec.message() : std::string()));
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable, so a power cut cannot bring back the old file.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

std::filesystem::path Settings::FilePath() { return Application::PersistentDataPath() / kFileName; }

int Settings::GetInt(std::string_view key, int defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : defaultValue;
}

void Settings::SetInt(std::string_view key, int value) {
    if (key.empty()) {
        Log::Warning("[Settings] Refused an empty key.");
        return;
    }
    Loaded().values[std::string(key)] = value;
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
    if (it == store.values.end()) return;
    store.values.erase(it);
    Save();
}

void Settings::DeleteAll() {
    Loaded().values.clear();
    Save();
}

bool Settings::Save() {
    Store& store = Loaded();
    if (!store.writable) {
        Log::Error("[Settings] Not saved: the unreadable settings file is still in the way.");
        return false;
    }
    return WriteAtomically(FilePath(), Serialise(store.values));
}

void Settings::Reload() {
    TheStore().loaded = false;
    TheStore().values.clear();
}

}  // namespace Engine
