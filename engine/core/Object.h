#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
/// Shared between an object and every handle to it; cleared when the object is deleted.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

/// Base of everything that lives in a scene (game objects and components). An object is deleted by the
/// engine at the end of the frame in which it was destroyed; handles (`Ref<T>`) read as none from then on.
class Object {
public:
    Object() : liveness_(std::make_shared<detail::Liveness>()), id_(NextId()) {}
    /// A copy is a new object with its own identity.
    Object(const Object&) : liveness_(std::make_shared<detail::Liveness>()), id_(NextId()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { liveness_->alive = false; }

    /// Unique for the life of the process; never reused.
    std::uint64_t InstanceId() const { return id_; }
    /// True from the call to `Destroy` until the object is deleted at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    bool destroyPending_ = false;

private:
    template <class T>
    friend class Ref;
    static std::uint64_t NextId();

    std::shared_ptr<detail::Liveness> liveness_;
    std::uint64_t id_;
};

/// A weak handle: reads as none (nullptr) once the object it points to has been deleted. `->` and `*`
/// assert in debug builds when there is no object; `Get()` or a test of the handle is the way to meet none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a none handle converts from nullptr
    Ref(T* object) {        // NOLINT: handles convert from raw pointers like engine references
        if (object != nullptr) {
            object_ = object;
            liveness_ = static_cast<const Object*>(object)->liveness_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    /// The object, or nullptr when none was set or it has been deleted.
    T* Get() const { return (liveness_ && liveness_->alive) ? object_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        object_ = nullptr;
        liveness_.reset();
    }

private:
    T* Checked() const {
        T* object = Get();
        assert(object != nullptr && "Ref<T> dereferenced with no live object");
        return object;
    }

    T* object_ = nullptr;
    std::shared_ptr<detail::Liveness> liveness_;
};

}  // namespace Engine
