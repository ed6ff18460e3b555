/*
 * Turns the text of an automation script into a list of checked commands, without running any of
 * them. Parse cuts the text into lines; each line is split into words by Tokenize, matched against
 * kForms by ParseCommand and converted into typed fields by ReadArguments. The first error stops
 * the parse and travels back up to Parse, which adds the file name and line number. Argument
 * counts must be checked before ReadArguments runs, since it indexes the words without looking.
 */
#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Excerpt.h"
#include "engine/core/NumberText.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileStore.h"

namespace Engine {

namespace {

// One hour, the limit for both wait and the timeout of wait-text.
constexpr double kMaxWaitMs = 3'600'000.0;
constexpr double kMaxFrames = 1'000'000.0;
// 400 days in milliseconds, 34,560,000,000, which is beyond a 32-bit integer. The error text for
// advance-clock spells out the 400 days and has to change along with this.
constexpr double kMaxClockAdvanceMs = 400.0 * 86'400'000.0;
// Also written out as 16384 in the error text for resize.
constexpr double kMaxScriptWindowSide = 16384.0;

// Splits a line into words; quotes group blanks, `#` outside quotes ends the line.
Result<std::vector<std::string>> Tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            // Taking the carriage return as a blank lets files with Windows line ends parse the
            // same way.
            ++i;
        } else if (c == '#') {
            // Reached only where a word would begin. Inside an unquoted word the character is
            // kept, so a#b is one word.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                word += q;
            }
            if (!closed) return Error("unterminated quote");
            // An empty pair of quotes still makes a word, which is how expect-text can ask for an
            // empty text.
            words.push_back(std::move(word));
        } else {
            // An opening quote also ends an unquoted word: ab"c d" becomes the two words ab and c
            // d. Backslashes have no special meaning here.
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"') ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool ParseNumber(const std::string& text, double& value) { return NumberText::ParseDouble(text, value); }

// What a command looks like in a script. The bounds count the words after the name, and
// ReadArguments relies on minArgs for the words it reads unasked.
struct CommandForm {
    const char* name;
    ScriptCommand::Kind kind;
    int minArgs;
    int maxArgs;  // -1: no limit
    const char* usage;
};

// Names are matched exactly, so the order of the rows does not matter. A new command needs its
// Kind, a row here and a case in ReadArguments.
constexpr CommandForm kForms[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 1, "wait MS"},
    {"frames", ScriptCommand::Kind::Frames, 1, 1, "frames N"},
    {"press", ScriptCommand::Kind::Press, 1, 1, "press PATH"},
    {"drag", ScriptCommand::Kind::Drag, 2, -1, "drag PATH PATH..."},
    {"key", ScriptCommand::Kind::Key, 1, 1, "key NAME (escape, back, backspace, tab, shift+tab, enter, space, an arrow, or a letter)"},
    {"expect-focus", ScriptCommand::Kind::ExpectFocus, 1, 1, "expect-focus PATH|none"},
    {"expect-text", ScriptCommand::Kind::ExpectText, 2, 2, "expect-text PATH \"TEXT\""},
    {"expect-active", ScriptCommand::Kind::ExpectActive, 2, 2, "expect-active PATH true|false"},
    {"wait-text", ScriptCommand::Kind::WaitText, 2, 3, "wait-text PATH \"TEXT\" [TIMEOUT_MS]"},
    {"screenshot", ScriptCommand::Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"dump", ScriptCommand::Kind::Dump, 1, 1, "dump FILE"},
    {"advance-clock", ScriptCommand::Kind::AdvanceClock, 1, 1, "advance-clock MS"},
    {"stats", ScriptCommand::Kind::Stats, 0, 1, "stats [LABEL]"},
    {"resize", ScriptCommand::Kind::Resize, 2, 2, "resize WIDTH HEIGHT"},
    {"type", ScriptCommand::Kind::Type, 1, 1, "type \"TEXT\""},
};

struct KeyName {
    const char* name;
    Key key;
    bool shift;
};

// The back key is not listed because it is a different type of event, handled first in ReadKey.
// Names added here should also go into the usage text above and the error text for unknown keys.
constexpr KeyName kKeys[] = {
    {"backspace", Key::Backspace, false}, {"tab", Key::Tab, false},         {"shift+tab", Key::Tab, true},
    {"enter", Key::Enter, false},         {"space", Key::Space, false},     {"up", Key::Up, false},
    {"down", Key::Down, false},           {"left", Key::Left, false},       {"right", Key::Right, false},
    {"up-left", Key::UpLeft, false},      {"up-right", Key::UpRight, false}, {"down-left", Key::DownLeft, false},
    {"down-right", Key::DownRight, false},
};

// The event a key name stands for: the back key, a focus key, or one typed letter.
bool ReadKey(const std::string& name, InputEvent& event) {
    if (name == "escape" || name == "back") {
        event.type = InputType::BackKey;
        return true;
    }
    for (const KeyName& k : kKeys) {
        if (name != k.name) continue;
        event.type = InputType::Key;
        event.key = k.key;
        event.shift = k.shift;
        return true;
    }
    char32_t letter = 0;
    // The decoded length must cover the whole name, so R is accepted while Rx, which decodes only
    // its first character, is refused. Comparing bytes also lets a letter of several UTF-8 bytes
    // through.
    if (DecodeUtf8(name, letter) != name.size() || !IsTypedLetter(letter)) return false;
    event.type = InputType::Letter;
    event.letter = letter;
    return true;
}

// Fills the typed fields from the words after the command name.
Status ReadArguments(const CommandForm& form, const std::vector<std::string>& args, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (form.kind) {
        case Kind::Wait:
        case Kind::Frames: {
            double limit = form.kind == Kind::Wait ? kMaxWaitMs : kMaxFrames;
            bool whole = form.kind == Kind::Frames;
            // Both commands share the range check, but only frames insists on a whole number: wait
            // 2.5 is accepted and frames 2.5 is not. Zero is allowed for both.
            if (!ParseNumber(args[0], cmd.number) || cmd.number < 0.0 || cmd.number > limit ||
                (whole && cmd.number != std::floor(cmd.number))) {
                return Error(std::string(whole ? "frame count" : "milliseconds") + " expected, got \"" + args[0] + "\"");
            }
            return Done{};
        }
        case Kind::Press:
        case Kind::Drag:
            cmd.paths = args;
            return Done{};
        case Kind::Type:
            cmd.text = args[0];
            return Done{};
        case Kind::Key:
            cmd.text = args[0];
            if (!ReadKey(args[0], cmd.input)) {
                return Error("unknown key \"" + args[0] +
                             "\" (escape, back, backspace, tab, shift+tab, enter, space, up, down, left, right, "
                             "up-left, up-right, down-left, down-right, or one letter)");
            }
            return Done{};
        case Kind::ExpectFocus:
            // The word none is stored like a path; nothing here tells the two apart.
            cmd.paths = {args[0]};
            return Done{};
        case Kind::ExpectText:
        case Kind::WaitText:
            cmd.paths = {args[0]};
            cmd.text = args[1];
            // The default goes in first and a third word overwrites it. expect-text gets it too,
            // but its form allows just two words, so the timeout is never read for it.
            cmd.number = Script::kDefaultWaitTextMs;
            if (args.size() == 3 && (!ParseNumber(args[2], cmd.number) || cmd.number < 0.0 || cmd.number > kMaxWaitMs)) {
                return Error("timeout in milliseconds expected, got \"" + args[2] + "\"");
            }
            return Done{};
        case Kind::ExpectActive:
            cmd.paths = {args[0]};
            // Only these exact lower-case words pass, so a misspelling is an error and is not
            // taken as false.
            if (args[1] != "true" && args[1] != "false") {
                return Error("true or false expected, got \"" + args[1] + "\"");
            }
            cmd.flag = args[1] == "true";
            return Done{};
        case Kind::Screenshot:
        case Kind::Dump:
            cmd.text = args[0];
            return Done{};
        case Kind::AdvanceClock:
            if (!ParseNumber(args[0], cmd.number) || cmd.number < 0.0 || cmd.number > kMaxClockAdvanceMs) {
                return Error("milliseconds expected (at most 400 days), got \"" + args[0] + "\"");
            }
            return Done{};
        case Kind::Stats:
            if (!args.empty()) cmd.text = args[0];
            return Done{};
        case Kind::Resize: {
            double w = 0.0;
            double h = 0.0;
            // Range and wholeness are tested on the doubles before the casts, so 800.5 is refused
            // and not cut to 800, and the conversion to int cannot overflow. The command's size is
            // set only once both numbers are good.
            if (!ParseNumber(args[0], w) || !ParseNumber(args[1], h) || w < 1.0 || h < 1.0 || w > kMaxScriptWindowSide ||
                h > kMaxScriptWindowSide || w != std::floor(w) || h != std::floor(h)) {
                return Error("window size expected as two whole numbers from 1 to 16384, got \"" + args[0] +
                             "\" \"" + args[1] + "\"");
            }
            cmd.width = static_cast<int>(w);
            cmd.height = static_cast<int>(h);
            return Done{};
        }
    }
    // Each present Kind returns from its own case. A new one without a case would arrive here and
    // be accepted with its arguments ignored.
    return Done{};
}

// Needs at least one word, which ParseLine ensures by returning early for blank lines.
Status ParseCommand(const std::vector<std::string>& words, ScriptCommand& cmd) {
    for (const CommandForm& form : kForms) {
        if (words[0] != form.name) continue;
        cmd.kind = form.kind;
        std::vector<std::string> args(words.begin() + 1, words.end());
        int count = static_cast<int>(args.size());
        // A maxArgs of -1 switches off the upper bound: drag with one path is refused, with two or
        // with twenty it passes.
        if (count < form.minArgs || (form.maxArgs >= 0 && count > form.maxArgs)) {
            return Error(std::string("wrong number of arguments; use: ") + form.usage);
        }
        return ReadArguments(form, args, cmd);
    }
    return Error("unknown command \"" + words[0] + "\"");
}

// One line's command, or none for a blank or comment line.
Result<std::optional<ScriptCommand>> ParseLine(std::string_view line, int lineNumber) {
    const std::vector<std::string> words = TG_TRY(Tokenize(line));
    // An empty optional is a success without a command, distinct from an error, so Parse can skip
    // the line and go on.
    if (words.empty()) return std::optional<ScriptCommand>();
    ScriptCommand cmd;
    cmd.line = lineNumber;
    TG_TRY(ParseCommand(words, cmd));
    return std::optional<ScriptCommand>(std::move(cmd));
}

}  // namespace

Result<Script> Script::Parse(std::string_view text, const std::string& fileName) {
    Script script;
    script.fileName_ = fileName;
    std::size_t pos = 0;
    // The loop normally ends at the break, after the piece that has no line feed behind it. Empty
    // text is thus read as one blank line, and text ending in a line feed has a last blank line;
    // neither adds a command.
    for (int lineNumber = 1; pos <= text.size(); ++lineNumber) {
        std::size_t newline = text.find('\n', pos);
        std::string_view line = text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        Result<std::optional<ScriptCommand>> cmd = ParseLine(line, lineNumber);
        if (!cmd) {
            // Carries nothing but the line number, so that ErrorAt can give parse errors the same
            // form as errors tied to a real command.
            ScriptCommand at;
            at.line = lineNumber;
            return Error(script.ErrorAt(at, Excerpt(cmd.error().message, 200)));  // the line may hold anything
        }
        // Blank and comment lines are not stored but still count, so a command's line matches the
        // file and not its index in the list.
        if (*cmd) script.commands_.push_back(std::move(**cmd));
        if (newline == std::string_view::npos) break;
        pos = newline + 1;
    }
    return script;
}

Result<Script> Script::Load(const std::string& fileName) {
    Result<std::string> content = FileStore::Read(fileName);
    // No line number here, as no line has been read yet.
    if (!content) return Error(Excerpt(fileName, 160) + ": cannot read the script");
    return Parse(*content, fileName);
}

std::string Script::ErrorAt(const ScriptCommand& command, std::string_view message) const {
    return Excerpt(fileName_, 160) + ":" + std::to_string(command.line) + ": " + std::string(message);
}

}  // namespace Engine
