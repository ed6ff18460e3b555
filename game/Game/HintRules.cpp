/*
 * Stateless checks behind the hint count, computed from the arguments alone.
 */
#include "game/Game/HintRules.h"

namespace Tollgrove::WordGame {

bool HintRules::CompletionEarnsHint(bool levelCompletedBefore, std::int32_t completedLevelCount,
                                    std::int32_t levelCount) {
    // With 20 levels, a first completion passes when 19 are already done.
    return !levelCompletedBefore && completedLevelCount == levelCount - 1;
}

bool HintRules::RequestsVideo(bool hasActiveBoard, std::int32_t currentHints) {
    return !hasActiveBoard || currentHints < 1;
}

}  // namespace Tollgrove::WordGame
