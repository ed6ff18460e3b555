#include "engine/automation/AppOptions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"

namespace Engine {

namespace {

constexpr int kMaxWindowSide = 16384;
constexpr double kMaxFixedStepMs = 1000.0;

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

bool ParseDouble(const std::string& text, double& value) { return NumberText::ParseDouble(text, value); }

bool ParseWindow(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// Reads one option's value into `options`; false with `error` set when the value is bad.
bool ApplyValue(const std::string& name, const std::string& value, AppOptions& options, std::string& error) {
    auto bad = [&](const char* expected) {
        error = name + " needs " + expected + ", got \"" + value + "\"";
        return false;
    };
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
        if (!ParseDouble(value, ms) || ms <= 0.0 || ms > kMaxFixedStepMs) {
            return bad("milliseconds per frame (more than 0, at most 1000)");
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
    return true;
}

bool TakesValue(const std::string& name) {
    return name == "--data-dir" || name == "--resources" || name == "--window" || name == "--fixed-step" ||
           name == "--script" || name == "--screenshot" || name == "--frames";
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (TakesValue(arg)) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!ApplyValue(arg, args[++i], options, error)) return std::nullopt;
        } else {
            error = (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return std::nullopt;
        }
    }
    if (options.resources.empty()) options.resources = DefaultResources();
    return options;
}

std::filesystem::path AppOptions::DefaultResources() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "Resources";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::path("Resources");
}

const char* AppOptions::Usage() {
    return "Options:\n"
           "  --headless          no window: dummy video driver, software renderer, dummy audio\n"
           "  --data-dir DIR      the private data directory (default: under $XDG_DATA_HOME)\n"
           "  --resources DIR     where packaged resources are read (default: Resources beside the program)\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --fixed-step MS     advance time by MS per frame, from a fixed start time (repeatable runs)\n"
           "  --script FILE       run an automation script, then exit with its status\n"
           "  --screenshot FILE   write the last presented frame as PNG at exit\n"
           "  --frames N          stop after N frames\n"
           "  --help              this list\n";
}

void AppOptions::ApplyToPlatform() const {
    Application::SetHeadless(headless);
    if (!dataDir.empty()) Application::SetPersistentDataPath(dataDir);
    Resources::SetRoot(resources);
}

}  // namespace Engine
