/*
 * Turns command-line arguments into checked start-up options and hands some of them to the
 * platform. `FromCommandLine` calls `Parse` and returns either the options or an exit status for
 * the caller to end with. `Parse` reads the arguments from left to right, so a repeated option
 * keeps its last value, and looks at the directories on disk only once all arguments are read. Bad
 * input comes back as an error value with a message for the user. Platform settings change only in
 * `ApplyToPlatform`, but parsing can already create the data directory.
 */
#include "engine/automation/AppOptions.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <system_error>

#include "engine/core/Excerpt.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"

namespace Engine {

namespace {

// The limits are also written out in the messages of `ApplyValue`, and those of the step in
// `Usage`, so change them together.
constexpr int kMaxWindowSide = 16384;
constexpr double kMinFixedStepMs = 0.1;
constexpr double kMaxFixedStepMs = 1000.0;

// Accepts a number only when it takes up the whole text: "12px" stops at the "p" and is refused,
// as are an empty text, a leading space or plus sign, and a number too large for an int. `value`
// may already be changed when this returns false ("12px" leaves 12), so use it only after true.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

bool ParseDouble(const std::string& text, double& value) { return NumberText::ParseDouble(text, value); }

// Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and is refused. Width and height are written before their range is checked; on failure
// `Parse` returns an error and drops the options they were written to.
bool ParseWindow(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// Reads one option's value into `options`; the reason when the value is bad.
Status ApplyValue(const std::string& name, const std::string& value, AppOptions& options) {
    auto bad = [&](const char* expected) { return Error(name + " needs " + expected + ", got \"" + Excerpt(value) + "\""); };
    if (name == "--data-dir") {
        if (value.empty()) return bad("a directory");
        options.dataDir = value;
    } else if (name == "--resources") {
        if (value.empty()) return bad("a directory");
        options.resources = value;
    } else if (name == "--window") {
        if (!ParseWindow(value, options.windowWidth, options.windowHeight)) {
            return bad("WIDTHxHEIGHT (1 to 16384 each)");
        }
    } else if (name == "--fixed-step") {
        double ms = 0.0;
        // Below a tenth of a millisecond time barely moves; above a second a frame skips whole animations.
        if (!ParseDouble(value, ms) || ms < kMinFixedStepMs || ms > kMaxFixedStepMs) {
            return bad("milliseconds per frame (0.1 to 1000)");
        }
        options.fixedStepMs = ms;
    } else if (name == "--script") {
        if (value.empty()) return bad("a file");
        options.script = value;
    } else if (name == "--screenshot") {
        if (value.empty()) return bad("a file");
        options.screenshot = value;
    } else if (name == "--frames") {
        if (!ParseInt(value, options.frames) || options.frames < 1) return bad("a whole number of frames, 1 or more");
    }
    return Done{};
}

// Must list the same options as `ApplyValue`. One missing here is refused as unknown; one missing
// there would have its value taken and ignored without an error.
bool TakesValue(const std::string& name) {
    return name == "--data-dir" || name == "--resources" || name == "--window" || name == "--fixed-step" ||
           name == "--script" || name == "--screenshot" || name == "--frames";
}

}  // namespace

Result<AppOptions> AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option next to `--help` is still reported as an
            // error.
            options.help = true;
        } else if (TakesValue(arg)) {
            if (i + 1 >= args.size()) return Error(arg + " needs a value");
            // "--data-dir --headless" would otherwise make a folder named "--headless".
            if (args[i + 1].rfind("--", 0) == 0) return Error(arg + " needs a value, not the option " + Excerpt(args[i + 1]));
            // Moving `i` on to the value also keeps the loop from reading it as an argument of its
            // own. `arg` is a reference to the earlier element and still names the option.
            TG_TRY(ApplyValue(arg, args[++i], options));
        } else {
            // `rfind` with position 0 can match only at the start of the text, so this asks
            // whether the argument begins with a dash.
            return Error((arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + Excerpt(arg));
        }
    }
    // A run that cannot draw text or keep its data must not look like a success later.
    if (!options.resources.empty()) {
        const std::filesystem::path font = options.resources / kFontFile;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(font, ec)) {
            return Error("--resources needs a directory holding " + std::string(kFontFile) + ", and " +
                         Excerpt(font.string(), 160) + " is not a file");
        }
    }
    if (!options.dataDir.empty()) {
        if (Status usable = UsableDirectory(options.dataDir); !usable) {
            return Error("--data-dir needs a directory it can write in: " + usable.error().message);
        }
    }
    // Filled in after the font check, which therefore covers only a folder named on the command
    // line.
    if (options.resources.empty()) options.resources = DefaultResources();
    return options;
}

// Succeeds only after a file has really been made in `dir`. A missing directory is created
// together with its missing parents and stays there afterwards; a path that exists as something
// else is an error.
Status AppOptions::UsableDirectory(const std::filesystem::path& dir) {
    const std::string shown = Excerpt(dir.string(), 160);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return Error(shown + " is not a directory");
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return Error(shown + " cannot be created: " + ec.message());
    }
    // Permissions alone do not tell (a read-only mount, or root): try to make a file there.
    std::string probe = (dir / ".write-test-XXXXXX").string();
    // `mkstemp` replaces the six X's in the string itself with a name not yet in use, so no
    // existing file is touched and `probe` then names the file to delete.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return Error(shown + " is not writable: " + std::generic_category().message(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return Done{};
}

// On Linux `/proc/self/exe` links to the running program, so a program at /opt/app/game finds
// /opt/app/Resources from any working directory. If the link cannot be read or that folder is
// missing, the result is the relative path "Resources", which depends on the working directory.
std::filesystem::path AppOptions::DefaultResources() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "Resources";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::path("Resources");
}

// Writes `exitStatus` only when it returns nothing: 2 after bad options, with the reason and the
// usage on stderr, and 0 after `--help`, with the usage on stdout. `argc` must be at least 1,
// because the program's name is skipped.
std::optional<AppOptions> AppOptions::FromCommandLine(int argc, char** argv, const char* program, int& exitStatus) {
    constexpr int kBadOptions = 2;
    Result<AppOptions> options = Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", program, options.error().message.c_str(), Usage());
        exitStatus = kBadOptions;
        return std::nullopt;
    }
    if (options->help) {
        std::printf("Usage: %s [options]\n%s", program, Usage());
        exitStatus = 0;
        return std::nullopt;
    }
    return std::move(*options);
}

const char* AppOptions::Usage() {
    return "Options:\n"
           "  --headless          no window: dummy video driver, software renderer, dummy audio\n"
           "  --data-dir DIR      the private data directory (default: under $XDG_DATA_HOME)\n"
           "  --resources DIR     where packaged resources are read (default: Resources beside the program)\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --fixed-step MS     advance time by MS (0.1 to 1000) per frame, from a fixed start time\n"
           "  --script FILE       run an automation script, then exit with its status\n"
           "  --screenshot FILE   write the last presented frame as PNG at exit\n"
           "  --frames N          stop after N frames\n"
           "  --help              this list\n";
}

// An empty `dataDir` leaves the platform's own choice in place, but the resources root is set in
// any case. `Parse` never returns it empty; code that fills in the options itself has to set it.
void AppOptions::ApplyToPlatform() const {
    Application::SetHeadless(headless);
    if (!dataDir.empty()) Application::SetPersistentDataPath(dataDir);
    Resources::SetRoot(resources);
}

}  // namespace Engine
