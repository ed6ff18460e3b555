/*
 * Sends each log line to every live capture and, unless one of them silences it or its level is
 * too low, to standard error. The list of captures and the level threshold are shared by the whole
 * process. Writing a line, changing the threshold, and creating or destroying a capture take the
 * same mutex, so a capture cannot leave the list halfway through a write.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel g_stderrLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    bool silenced = false;
    // Captures get the line whatever its level; a single silencing capture is enough to keep it
    // off standard error, even when others in the list do not silence.
    for (LogCapture* capture : Captures()) {
        capture->lines_.push_back({level, std::string(message)});
        silenced = silenced || capture->silence_;
    }
    if (!silenced && level >= g_stderrLevel) {
        // A string_view need not end in a null character, so the length is passed with the text.
        std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    g_stderrLevel = level;
}

LogCapture::LogCapture(bool silence) : silence_(silence) {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), this);
}

// The default empty fragment is found in any text, so it counts all lines of the level.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace Engine
