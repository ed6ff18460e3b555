#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

/// A notification that several listeners can join. Listeners added while the event is being raised are
/// called from the next raise on; listeners removed while it is being raised are not called any more.
/// A listener that points at something which may go before the event is added with `Subscribe`, and
/// its subscription kept beside what it points at.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::size_t;

    Event() = default;
    // A copy (an object copied from a template) has the same listeners, but the original's
    // subscriptions go on removing from the original only.
    Event(const Event& other)
        : listeners_(other.listeners_), pending_(other.pending_), nextHandle_(other.nextHandle_), raising_(other.raising_) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            listeners_ = other.listeners_;
            pending_ = other.pending_;
            nextHandle_ = other.nextHandle_;
            raising_ = other.raising_;
        }
        return *this;
    }
    ~Event() = default;

    /// Adds the listener for as long as the returned subscription lives.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        if (!remover_) remover_ = std::make_shared<const Subscription::Remover>([this](Handle h) { Remove(h); });
        return Subscription(remover_, Add(std::move(listener)));
    }

    Handle Add(Listener listener) {
        // While raising, the list being walked must not grow (it could move the running listener).
        auto& target = raising_ > 0 ? pending_ : listeners_;
        target.push_back({nextHandle_, std::move(listener), false});
        return nextHandle_++;
    }
    void Remove(Handle handle) {
        // Only marked: a listener may remove itself while it runs.
        for (auto& entry : listeners_) {
            if (entry.handle == handle) entry.removed = true;
        }
        std::erase_if(pending_, [handle](const Entry& e) { return e.handle == handle; });
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& entry : listeners_) entry.removed = true;
        pending_.clear();
        if (raising_ == 0) listeners_.clear();
    }
    bool HasListeners() const {
        for (const auto& entry : listeners_) {
            if (!entry.removed && entry.listener) return true;
        }
        for (const auto& entry : pending_) {
            if (entry.listener) return true;
        }
        return false;
    }
    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].removed && listeners_[i].listener) {
                listeners_[i].listener(args...);
            }
        }
        if (--raising_ == 0) {
            Compact();
        }
    }
    Handle operator+=(Listener listener) { return Add(std::move(listener)); }

private:
    struct Entry {
        Handle handle;
        Listener listener;
        bool removed;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed || !e.listener; });
        for (auto& entry : pending_) listeners_.push_back(std::move(entry));
        pending_.clear();
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> pending_;  // added while raising; joins at the end of the outermost raise
    Handle nextHandle_ = 1;
    int raising_ = 0;
    std::shared_ptr<const Subscription::Remover> remover_;  // made at the first Subscribe; never copied
};

}  // namespace Engine
