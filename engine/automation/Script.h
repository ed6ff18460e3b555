#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Result.h"

namespace Engine {

/// One line of an automation script, checked for its form (paths are resolved when it runs).
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Press, Drag, Key, ExpectText, ExpectActive, WaitText, Screenshot, Dump, AdvanceClock, Stats,
        Resize, Type, ExpectFocus
    };
    Kind kind = Kind::Wait;
    int line = 0;                    ///< 1-based line in the script file
    std::vector<std::string> paths;  ///< object paths (press, drag, expect-*, wait-text)
    std::string text;                ///< expected or typed text, the output file of screenshot / dump, or stats' label
    double number = 0.0;             ///< milliseconds (wait, wait-text timeout, advance-clock) or frame count
    bool flag = false;               ///< expect-active's value
    int width = 0;                   ///< resize's window size
    int height = 0;
    InputEvent input;                ///< key's event (the back key, a focus key or a typed letter)
};

/// A parsed automation script: one command a line, `#` starts a comment, arguments are separated by
/// blanks and may be quoted ("two words", with \" and \\ inside quotes).
///
/// Commands (paths as `Scene::Find` reads them, `name[i]` for the i-th sibling of that name):
/// - `wait MS`: lets MS milliseconds of (fixed-step or real) time pass; `frames N`: lets N frames pass.
/// - `press PATH`: pointer down on the centre of the object's world rectangle, up there a frame later.
/// - `drag PATH PATH...`: pointer down on the first centre, several moves (a frame each) towards each
///   next centre, up on the last; the centres are taken when the drag starts.
/// - `key NAME`: a key: `escape` or `back` (the back key), `backspace`, `tab`, `shift+tab`, `enter`,
///   `space`, `up`, `down`, `left`, `right`, `up-left`, `up-right`, `down-left`, `down-right` (the
///   keypad's diagonals), or one letter, typed (`key R`).
/// - `expect-focus PATH|none`: checks which object has the keyboard focus.
/// - `expect-text PATH "TEXT"`, `expect-active PATH true|false` (active in the hierarchy): checks.
/// - `wait-text PATH "TEXT" [TIMEOUT_MS]`: waits until the text shows, failing after the timeout.
/// - `screenshot FILE` (PNG of the last presented frame), `dump FILE` (see `SceneDump`).
/// - `advance-clock MS`: moves the fixed-step clock (wall and local time) on by MS at once, without
///   frames passing, so that a run can reach tomorrow's midnight; fails in real time.
/// - `resize W H`: asks the backend for a W x H window (as `--window WxH`) and lets two frames pass, so
///   that the next command sees the scene laid out at the new size; fails where the backend cannot
///   resize (a browser page).
/// - `type "TEXT"`: types TEXT into the focused text field (as typed on a keyboard: added at its end);
///   fails when no field has the focus (press one first).
/// - `stats [LABEL]`: logs the frames since the previous `stats` (or the start), their frame time median
///   and 99th percentile, and the process's resident memory where the platform reports it.
class Script {
public:
    /// Parses the whole text. An error on the first bad line, as "<fileName>:LINE: message".
    static Result<Script> Parse(std::string_view text, const std::string& fileName);
    /// Reads and parses a file; a file that cannot be read is an error too.
    static Result<Script> Load(const std::string& fileName);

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
