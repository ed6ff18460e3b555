#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class ReferenceMap;

/// Declares the copy and type-name overrides a component needs to be copied by `Instantiate` and named in
/// scene dumps. Put it in the public part of every concrete component class.
#define TG_COMPONENT(ClassName)                                                                     \
    std::unique_ptr<::Engine::Component> CloneComponent() const override {                         \
        return std::make_unique<ClassName>(*this);                                                  \
    }                                                                                               \
    const char* TypeName() const override { return #ClassName; }

/// For components that cannot be copied (they own pools or threads): `Instantiate` skips them with an
/// error.
#define TG_COMPONENT_NOCOPY(ClassName) \
    const char* TypeName() const override { return #ClassName; }

/// A behaviour attached to a `GameObject`, which owns it.
///
/// Lifecycle, in this order (tests pin it):
///  1. `Awake`: once, when the component is added to an object that is active in the hierarchy, or else
///     when its object first becomes active in the hierarchy (enabled or not).
///  2. `OnEnable`: right after `Awake` if enabled, and every time afterwards that it becomes both enabled
///     and active in the hierarchy.
///  3. `Start`: once, at the next frame's tick, before its first `Update` (only while active and enabled).
///  4. `Update`: every frame while active and enabled.
///  5. `OnDisable`: every time it stops being enabled-and-active, and before destruction if it was.
///  6. `OnDestroy`: once, when it is deleted at the end of the frame in which it was destroyed (only if it
///     had been awoken).
class Component : public Object {
public:
    Component() = default;
    /// Copies the settings of another component; the copy belongs to no object until it is attached.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// The class name, for scene dumps and messages.
    virtual const char* TypeName() const { return "Component"; }
    /// A copy for `Instantiate`; nullptr when the component cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    /// After a copy, points references to objects inside the copied tree at their copies.
    virtual void RemapReferences(ReferenceMap& map) { (void)map; }

    /// Runs `action` after `seconds` of game time, unless this component is disabled or destroyed first.
    /// Returns an id for `CancelTimer`.
    int StartTimer(double seconds, std::function<void()> action);
    void CancelTimer(int timerId);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    void CallAwake();
    void CallEnable();
    void CallDisable();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    bool destroyCalled_ = false;
};

/// Maps objects of a template tree to their copies while `Instantiate` re-points references.
class ReferenceMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* target = ref.Get()) {
            auto it = map_.find(static_cast<const Object*>(target));
            if (it != map_.end()) ref = static_cast<T*>(it->second);
        }
    }
    template <class T>
    void Remap(T*& pointer) const {
        if (pointer != nullptr) {
            auto it = map_.find(static_cast<const Object*>(pointer));
            if (it != map_.end()) pointer = static_cast<T*>(it->second);
        }
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace Engine
