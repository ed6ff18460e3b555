#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

/// One listener's place in an `Event`, owned: destroying or resetting the subscription removes the
/// listener. Keep it beside whatever the listener points at (a component's member), so the listener
/// goes with it. When the event goes first, the subscription only forgets it. A copy is empty, so a
/// component copied from a template holds none of the template's listeners and subscribes on its own.
class Subscription {
public:
    using Remover = std::function<void(std::size_t handle)>;

    Subscription() = default;
    /// Made by `Event::Subscribe`; `remover` belongs to the event and reads as expired once it is gone.
    Subscription(std::weak_ptr<const Remover> remover, std::size_t handle)
        : remover_(std::move(remover)), handle_(handle) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept
        : remover_(std::move(other.remover_)), handle_(std::exchange(other.handle_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remover_ = std::move(other.remover_);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }

    /// Removes the listener now, if its event still exists; the subscription is then empty.
    void Reset() {
        if (std::shared_ptr<const Remover> remover = remover_.lock()) (*remover)(handle_);
        remover_.reset();
        handle_ = 0;
    }
    /// True while it holds a listener in an event that still exists.
    explicit operator bool() const { return handle_ != 0 && !remover_.expired(); }

private:
    std::weak_ptr<const Remover> remover_;
    std::size_t handle_ = 0;
};

}  // namespace Engine
