#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The platform options of a program run (never game configuration): how the window, time, data and
/// resources are set up, and what the automation driver does.
struct AppOptions {
    bool headless = false;                 ///< --headless: dummy video, software renderer, dummy audio
    std::filesystem::path dataDir;         ///< --data-dir DIR; empty: the platform's default
    std::filesystem::path resources;       ///< --resources DIR; Parse fills in the default
    int windowWidth = 540;                 ///< --window WxH
    int windowHeight = 960;
    double fixedStepMs = 0.0;              ///< --fixed-step MS; 0: real time
    std::filesystem::path script;          ///< --script FILE; empty: none
    std::filesystem::path screenshot;      ///< --screenshot FILE: the last presented frame, at exit
    int frames = 0;                        ///< --frames N; 0: no limit
    bool help = false;                     ///< --help

    /// Parses the arguments that follow the program name. None, with a one-line `error`, when an option
    /// is unknown, lacks its value or has a bad one. An unset `--resources` becomes `DefaultResources()`.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    /// The `Resources` folder next to the running executable when it exists, else "./Resources".
    static std::filesystem::path DefaultResources();
    /// The option list printed by --help and after an error.
    static const char* Usage();

    /// Applies the options that the platform services read: data directory, resources root, headless flag.
    void ApplyToPlatform() const;
};

}  // namespace Engine
