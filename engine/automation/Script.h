#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One line of an automation script, checked for its form (paths are resolved when it runs).
struct ScriptCommand {
    enum class Kind { Wait, Frames, Press, Drag, Key, ExpectText, ExpectActive, WaitText, Screenshot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;                    ///< 1-based line in the script file
    std::vector<std::string> paths;  ///< object paths (press, drag, expect-*, wait-text)
    std::string text;                ///< expected text, or the output file of screenshot / dump
    double number = 0.0;             ///< milliseconds (wait, wait-text timeout) or frame count
    bool flag = false;               ///< expect-active's value
};

/// A parsed automation script: one command a line, `#` starts a comment, arguments are separated by
/// blanks and may be quoted ("two words", with \" and \\ inside quotes).
///
/// Commands: `wait MS`, `frames N`, `press PATH`, `drag PATH PATH...`, `key escape|back`,
/// `expect-text PATH "TEXT"`, `expect-active PATH true|false`, `wait-text PATH "TEXT" [TIMEOUT_MS]`,
/// `screenshot FILE`, `dump FILE`.
class Script {
public:
    /// Parses the whole text. None on the first bad line, with `error` as "<fileName>:LINE: message".
    static std::optional<Script> Parse(std::string_view text, const std::string& fileName, std::string& error);
    /// Reads and parses a file; a file that cannot be read is an error too.
    static std::optional<Script> Load(const std::string& fileName, std::string& error);

    const std::string& FileName() const { return fileName_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    /// "<file>:LINE: message", the form of every script error.
    std::string ErrorAt(const ScriptCommand& command, std::string_view message) const;

    /// Default limit of `wait-text` when no timeout is given.
    static constexpr double kDefaultWaitTextMs = 10000.0;

private:
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace Engine
