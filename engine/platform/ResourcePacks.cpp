/*
 * Answers where a pack stands by forwarding to one process-wide source, which SetSource replaces.
 * Request and Poll differ only in the start flag they pass on. Each callback is checked on its
 * own, so an empty one gives Ready or zero arrivals.
 */
#include "engine/platform/ResourcePacks.h"

#include <utility>

namespace Engine {

namespace {
ResourcePacks::Source& Installed() {
    static ResourcePacks::Source source;
    return source;
}
}  // namespace

ResourcePacks::State ResourcePacks::Request(std::string_view pack) {
    const Source& source = Installed();
    return source.state ? source.state(pack, true) : State::Ready;
}

ResourcePacks::State ResourcePacks::Poll(std::string_view pack) {
    const Source& source = Installed();
    return source.state ? source.state(pack, false) : State::Ready;
}

std::uint64_t ResourcePacks::Arrivals() {
    const Source& source = Installed();
    return source.arrivals ? source.arrivals() : 0;
}

void ResourcePacks::SetSource(Source source) { Installed() = std::move(source); }

}  // namespace Engine
