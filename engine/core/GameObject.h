#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class Transform;
class RectTransform;

/// Told when an object's own active flag changes and when the object goes (destroyed or deleted): what
/// an object pool needs to keep its free copies at hand without scanning them. An object has at most
/// one; `Gone` comes once, after which the object forgets its listener.
class ActiveSelfListener {
public:
    virtual void ActiveSelfChanged(GameObject& object, std::size_t tag, bool active) = 0;
    virtual void Gone(GameObject& object, std::size_t tag) = 0;

protected:
    ~ActiveSelfListener() = default;
};

/// A scene object: a name, an active flag, a transform (plain or a rectangle), components and children.
/// Objects are owned by their parent, or by the scene when they have none; create them with `Create` /
/// `CreateUI` and remove them with `Engine::Destroy`, which deletes them at the end of the frame.
class GameObject final : public Object {
public:
    /// A new active object with a plain transform, a child of `parent` (local values kept) or a root of
    /// the current scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The same with a `RectTransform` (anchors centred, size 100 x 100).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The object's own flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Sets (or, with nullptr, clears) the one listener and the tag it is told with. Copies made by
    /// `Instantiate` start without one.
    void SetActiveSelfListener(ActiveSelfListener* listener, std::size_t tag) {
        activeSelfListener_ = listener;
        listenerTag_ = tag;
    }

    /// Named as on `Component`, so an object and its components reach their transform alike.
    Transform* transform() const { return transform_; }
    /// The rectangle transform, or nullptr for an object with a plain transform.
    RectTransform* GetRectTransform() const { return rect_; }
    Scene* GetScene() const { return scene_; }

    /// Adds a component constructed from `args`. It is awoken at once if this object is active in the
    /// hierarchy; to configure a component before its `Awake`, build under an inactive parent.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    /// The first component of type T (including derived types), in the order added; nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
    }
    /// This object's component of type T or, failing that, the nearest parent's.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children_) {
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_[index].get(); }
    /// The first direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;

    /// "Root/Child/Leaf", with "[i]" after a name where earlier siblings share it.
    std::string Path() const;

private:
    friend class Transform;
    friend class Scene;
    friend GameObject* Instantiate(const GameObject* original, Transform* parent);

    GameObject(std::string name, Scene* scene);
    static GameObject* Make(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    static std::unique_ptr<GameObject> CloneTree(const GameObject* source, Scene* scene, ReferenceMap& map,
                                                 std::vector<GameObject*>& made);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void RunActivation();
    void RunDeactivation();
    void RunDestroyCallbacks();
    void MarkDestroyPending();
    void TellGone();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    RectTransform* rect_ = nullptr;  // transform_ when it is a rectangle; read on every layout and hit test
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    ActiveSelfListener* activeSelfListener_ = nullptr;
    std::size_t listenerTag_ = 0;
};

/// Queues the object (with its children and components) for deletion at the end of the frame.
void Destroy(GameObject* object);
/// Queues one component for deletion at the end of the frame. A transform cannot be destroyed alone.
void Destroy(Component* component);

/// A deep copy of `original` with its components and children. References between objects inside the
/// copied tree are re-pointed into the copy. The copy keeps the template's own active flag and local
/// values; it becomes a child of `parent` or a root of the current scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

/// Typed form: copies the object that `original` sits on and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy != nullptr ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace Engine
