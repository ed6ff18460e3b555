#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// An error that may come back at every call (a disk that stays full fails every save): the first one
/// is logged, then at most one a minute of the engine's wall clock, saying how many were left out.
class RepeatLog {
public:
    static constexpr std::int64_t kIntervalMs = 60'000;

    /// Logs `message` as an error when one is due, else counts it.
    void Error(const std::string& message);
    /// The failure is over: the next one is logged at once.
    void Reset();

private:
    bool failing_ = false;
    std::int64_t loggedAtMs_ = 0;
    int unlogged_ = 0;
};

}  // namespace Engine
