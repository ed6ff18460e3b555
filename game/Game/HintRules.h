#pragma once

#include <cstdint>

namespace Tollgrove::WordGame {

/// When hints are earned and spent.
class HintRules {
public:
    /// Whether completing a level of a normal category earns a hint: the level was not completed before
    /// and every other level of the category is, so this completion completes the category for the first
    /// time. (A daily puzzle always earns one.)
    static bool CompletionEarnsHint(bool levelCompletedBefore, std::int32_t completedLevelCount,
                                    std::int32_t levelCount);
    /// Whether a hint request turns into a rewarded-video request: no board to reveal a letter on, or
    /// no hint left to spend.
    static bool RequestsVideo(bool hasActiveBoard, std::int32_t currentHints);
};

}  // namespace Tollgrove::WordGame
