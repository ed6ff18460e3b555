#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The application as the platform sees it: its identifier, its private data directory, link opening,
/// the system's motion preference and quitting.
class Application {
public:
    /// "com.tollgrove.words" unless set otherwise.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);

    /// The private data directory: set by `--data-dir`, else $XDG_DATA_HOME/<identifier>, else
    /// ~/.local/share/<identifier>. Created when missing.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// Opens a link through the backend; in headless runs the link is only recorded and logged.
    static void OpenURL(const std::string& url);
    /// Whether the platform can open a link of this kind: the desktop and the browser open web and mail
    /// links only (a store's "market:" link opens nothing there).
    static bool CanOpenURL(std::string_view url);
    /// Links asked for so far (all runs; tests and the automation driver read them).
    static const std::vector<std::string>& OpenedLinks();
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    /// The system's "reduce motion" preference, through the backend; false without one.
    static bool PrefersReducedMotion();

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace Engine
