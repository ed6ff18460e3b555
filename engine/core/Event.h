#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A notification that several listeners can join. Listeners added while the event is being raised are
/// called from the next raise on; listeners removed while it is being raised are not called any more.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::size_t;

    Handle Add(Listener listener) {
        listeners_.push_back({nextHandle_, std::move(listener)});
        return nextHandle_++;
    }
    void Remove(Handle handle) {
        for (auto& entry : listeners_) {
            if (entry.handle == handle) {
                entry.listener = nullptr;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }
    void Clear() {
        for (auto& entry : listeners_) entry.listener = nullptr;
        if (raising_ == 0) listeners_.clear();
    }
    bool HasListeners() const {
        for (const auto& entry : listeners_) {
            if (entry.listener) return true;
        }
        return false;
    }
    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].listener) {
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
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> listeners_;
    Handle nextHandle_ = 1;
    int raising_ = 0;
};

}  // namespace Engine
