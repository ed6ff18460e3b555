#include "engine/ui/Announcer.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Kept short: a reader that never asks (the desktop) must not make it grow.
constexpr std::size_t kKept = 16;
std::vector<std::string> g_said;
}  // namespace

void Announcer::Say(std::string text) {
    if (text.empty()) return;
    Log::Info("[Announcer] " + text);
    if (g_said.size() == kKept) g_said.erase(g_said.begin());
    g_said.push_back(std::move(text));
}

std::vector<std::string> Announcer::Take() { return std::exchange(g_said, {}); }

}  // namespace Engine
