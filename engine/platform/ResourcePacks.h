#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

/// Resources some platforms bring in parts, each when first needed: the browser fetches a content pack
/// (a category's board files, the word meanings) the first time the game asks for it. On the desktop
/// every resource is on disk and every pack is ready. A pack is named by the game; a name the platform
/// does not know is ready too: its files came with the rest, or are missing, which reading them says.
/// Packs only ever add files to the resources.
class ResourcePacks {
public:
    enum class State {
        Ready,    // its files are in the resources
        Loading,  // being fetched; the platform wakes the loop when it is in or has failed
        Absent,   // not asked for yet, or its last fetch failed
    };

    /// Starts bringing the pack in when it is absent (a failed fetch is tried again); Ready or Loading.
    static State Request(std::string_view pack);
    /// Where the pack is, starting nothing.
    static State Poll(std::string_view pack);
    /// Counts the packs that came in so far: something missing may be there now when it changed.
    static std::uint64_t Arrivals();

    /// The platform's side: a pack's state, starting its fetch first when `start` and it is absent; and
    /// how many packs came in. No source (the desktop): every pack is ready and none arrive.
    struct Source {
        std::function<State(std::string_view pack, bool start)> state;
        std::function<std::uint64_t()> arrivals;
    };
    static void SetSource(Source source);
};

}  // namespace Engine
