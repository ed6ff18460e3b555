/*
 * Holds the application's process-wide settings and requests in one shared state, and passes link
 * opening and the motion preference to the current backend. Callers must cope with there being no
 * backend: links are then only recorded and logged, and the preference reads as false.
 */
#include "engine/platform/Application.h"

#include <cstdlib>

#include "engine/core/Backend.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
struct AppState {
    std::string identifier = "com.tollgrove.words";
    std::filesystem::path dataPath;
    std::vector<std::string> links;
    bool headless = false;
    bool quit = false;
};
// Built on first use, so it is ready even for calls made while other statics are being
// initialised.
AppState& State() {
    static AppState state;
    return state;
}
}  // namespace

const std::string& Application::Identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

// The path is chosen once and then kept, so the identifier must be set before the first call to
// have an effect on it. Setting an empty path makes the next call choose again.
std::filesystem::path Application::PersistentDataPath() {
    AppState& s = State();
    if (s.dataPath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // Only an absolute path is accepted; a relative one falls through to the home directory.
        if (xdg != nullptr && *xdg == '/') {
            s.dataPath = std::filesystem::path(xdg) / s.identifier;
        } else if (home != nullptr && *home != '\0') {
            s.dataPath = std::filesystem::path(home) / ".local" / "share" / s.identifier;
        } else {
            s.dataPath = std::filesystem::current_path() / ("." + s.identifier);
        }
    }
    std::error_code ec;
    // Runs on every call, which restores a directory deleted meanwhile. Failure is logged and the
    // path is returned all the same.
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) {
        Log::Error(Concat("[Application] Cannot create the data directory ", s.dataPath.string(), ": ", ec.message()));
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

void Application::OpenURL(const std::string& url) {
    AppState& s = State();
    // Recorded before any outcome is known, so `OpenedLinks` also lists links that were not
    // opened.
    s.links.push_back(url);
    Backend* backend = Backend::Current();
    if (s.headless) {
        Log::Info(Concat("[Application] Link not opened in a headless run: ", url));
        return;
    }
    if (backend == nullptr) {
        Log::Warning(Concat("[Application] No platform to open the link ", url));
        return;
    }
    if (!backend->OpenUrl(url)) Log::Warning(Concat("[Application] The system could not open the link ", url));
}

bool Application::CanOpenURL(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}

const std::vector<std::string>& Application::OpenedLinks() { return State().links; }
void Application::SetHeadless(bool headless) { State().headless = headless; }
bool Application::IsHeadless() { return State().headless; }
bool Application::PrefersReducedMotion() {
    const Backend* backend = Backend::Current();
    return backend != nullptr && backend->PrefersReducedMotion();
}

// Only raises a flag, which stays up until `ClearQuitRequest`; stopping is left to whoever polls
// `QuitRequested`.
void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

}  // namespace Engine
