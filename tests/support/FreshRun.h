#pragma once

#include "engine/core/EngineContext.h"

namespace Engine::Testing {

/// Declared as a fixture's first member: the engine's per-run state (clocks, frame counters, screen size
/// and its listeners, ...) starts afresh before anything of the test is built, and again once all of it
/// is gone, so no test sees what another left.
class FreshRun {
public:
    FreshRun() { EngineContext::Reset(); }
    ~FreshRun() { EngineContext::Reset(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

}  // namespace Engine::Testing
