/*
 * Limits a recurring error to one log line per interval, counting those held back.
 */
#include "engine/core/RepeatLog.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Engine {

void RepeatLog::Error(const std::string& message) {
    const std::int64_t now = Clock::Get().WallMilliseconds();
    if (failing_ && now - loggedAtMs_ < kIntervalMs) {
        ++unlogged_;
        return;
    }
    // With errors at 0, 10, 20 and 70 seconds, the second and third are only counted and the
    // fourth reports "2 more".
    if (unlogged_ > 0) {
        Log::Error(Concat(message, " (", unlogged_, " more like it since the last one logged)"));
    } else {
        Log::Error(message);
    }
    failing_ = true;
    loggedAtMs_ = now;
    unlogged_ = 0;
}

// Held-back errors not yet reported are dropped from the count.
void RepeatLog::Reset() {
    failing_ = false;
    unlogged_ = 0;
}

}  // namespace Engine
