#include "engine/ui/Announcer.h"

#include <utility>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Kept short: a reader that never asks (the desktop) must not make it grow.
constexpr std::size_t kKept = 16;
}  // namespace

void Announcer::Say(std::string text) {
    if (text.empty()) return;
    Log::Info("[Announcer] " + text);
    std::vector<std::string>& said = EngineContext::Get().announced;
    if (said.size() == kKept) said.erase(said.begin());
    said.push_back(std::move(text));
}

std::vector<std::string> Announcer::Take() { return std::exchange(EngineContext::Get().announced, {}); }

}  // namespace Engine
