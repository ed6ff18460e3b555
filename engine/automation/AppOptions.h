#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

#include "engine/platform/Resources.h"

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

    /// The font every text is drawn with, inside the resources directory (`--resources` must hold it).
    static constexpr const char* kFontFile = Resources::kFontFile;

    /// Parses the arguments that follow the program name. A one-line error when an option
    /// is unknown, lacks its value (a value starting with "--" is taken for an option) or has a bad one: a `--resources` without the font, a `--data-dir`
    /// that is not a directory, cannot be created or cannot be written (it is created when missing), a
    /// `--fixed-step` outside 0.1 to 1000 ms. An unset `--resources` becomes `DefaultResources()`.
    static Result<AppOptions> Parse(const std::vector<std::string>& args);
    /// A program's own command line (`argv[0]` is skipped), parsed as `Parse` does. None when the program
    /// ends here with `exitStatus`: 2 after a bad option (the error and the option list go to stderr,
    /// after "PROGRAM: "), 0 after --help (the usage goes to stdout).
    static std::optional<AppOptions> FromCommandLine(int argc, char** argv, const char* program, int& exitStatus);
    /// Whether `dir` is a directory this process can create files in, creating it when missing; the
    /// reason otherwise.
    static Status UsableDirectory(const std::filesystem::path& dir);
    /// The `Resources` folder next to the running executable when it exists, else "./Resources".
    static std::filesystem::path DefaultResources();
    /// The option list printed by --help and after an error.
    static const char* Usage();

    /// Applies the options that the platform services read: data directory, resources root, headless flag.
    void ApplyToPlatform() const;
};

}  // namespace Engine
