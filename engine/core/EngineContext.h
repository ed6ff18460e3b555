#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {

/// What the engine keeps for one run of the program: the clocks, the frame loop's counters, the screen's
/// size, what is waiting to be announced, whether motion is reduced. Each part is read and changed
/// through the class it belongs to (`Clock`, `FrameRequest`, `RectTransform`, `Screen`, `Announcer`,
/// `AccessibleLabel`, the game's tweens); it lives here so that `Reset` starts a run afresh in one call: tests
/// make every case a run of its own that way, instead of undoing each part by hand. Layers above the core
/// keep their per-run state in it as parts (`Part<T>`): the UI's pointer and keyboard focus, the game's
/// advertising service. One per process, used from the main thread.
class EngineContext {
public:
    static EngineContext& Get() { return *Storage(); }
    /// Everything back to how a run starts: the clocks real and at zero, the counters at zero, no screen
    /// size and no listener of its change, nothing to announce, full motion, and every part made anew.
    /// References to the context and its parts stay valid.
    static void Reset() {
        Storage().emplace();
        // By index: a part's constructor may make another part for the first time.
        for (std::size_t i = 0; i < Parts().size(); ++i) Parts()[i].renew(Parts()[i].part);
    }

    /// The run's `T`: the per-run state of a layer the core cannot name (the UI's event system, the game's
    /// advertising service). Made on first use; `Reset` destroys it and makes a new one in the same place,
    /// so a reference to it stays valid. `T` is default-constructible by the context (a class whose
    /// constructor is private befriends `EngineContext`).
    template <class T>
    static T& Part() {
        // Never destroyed, like the context itself.
        static T* const part = [] {
            T* made = ::new (::operator new(sizeof(T), std::align_val_t{alignof(T)})) T();
            Parts().push_back({made, [](void* p) {
                                   T* old = static_cast<T*>(p);
                                   old->~T();
                                   ::new (p) T();
                               }});
            return made;
        }();
        return *part;
    }

    Clock clock;
    std::uint64_t redraws = 0;             // FrameRequest::Redraw
    std::uint64_t animations = 0;          // FrameRequest::Animate
    unsigned long rectChanges = 0;         // RectTransform::ChangeCount
    unsigned long laidOutAt = ~0UL;        // the change count the UI was last laid out at
    Vector2 screenSize{};                  // Screen::Size
    Event<Vector2> screenSizeChanged;      // Screen::SizeChanged
    std::vector<std::string> announced;    // Announcer: said and not yet taken
    std::uint64_t labelChanges = 0;        // AccessibleLabel::Changes
    bool reducedMotion = false;            // the motion setting the game's tweens carry out

private:
    struct PartEntry {
        void* part;
        void (*renew)(void*);
    };

    // Never destroyed, so that nothing torn down at exit finds it gone.
    static std::optional<EngineContext>& Storage() {
        static auto* storage = new std::optional<EngineContext>(std::in_place);
        return *storage;
    }
    static std::vector<PartEntry>& Parts() {
        static auto* parts = new std::vector<PartEntry>();
        return *parts;
    }
};

}  // namespace Engine
