/*
 * Builds, activates, copies and takes down trees of objects, where each object owns its components
 * and children. Active state is worked out in two passes: `UpdateActiveInHierarchy` first settles
 * the flags of the whole subtree, then `RunActivation` or `RunDeactivation` makes the callbacks,
 * which may themselves change the tree. `Make` and `Instantiate` both link the finished object
 * into its parent's list, or the scene's, before any callback runs. Destruction is queued with the
 * scene instead of happening in the call.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    TellGone();
    // Children go first so that nothing below outlives its parent's components.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Make(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Make(std::move(name), parent, std::make_unique<RectTransform>());
}

// The transform goes in as the first component, and `CloneTree` relies on that position. The raw
// pointer stays usable after the move because the sibling list now owns the object. With no
// parent, the object becomes a root of the current scene and counts as active.
GameObject* GameObject::Make(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Scene* scene = parent != nullptr ? parent->gameObject()->GetScene() : Scene::Current();
    assert(scene != nullptr && "creating a GameObject needs a current scene");
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    transform->owner_ = raw;
    raw->transform_ = transform.get();
    raw->rect_ = dynamic_cast<RectTransform*>(transform.get());
    raw->components_.push_back(std::move(transform));
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    raw->parent_ = parentObject;
    scene->SiblingsOf(parentObject).push_back(std::move(object));
    raw->UpdateActiveInHierarchy(parentObject == nullptr || parentObject->activeInHierarchy_);
    if (raw->activeInHierarchy_) raw->RunActivation();
    RectTransform::BumpChangeCount();
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    FrameRequest::Redraw();
    if (activeInHierarchy_) {
        // Awake runs even on a disabled component. It may also deactivate the object, so the
        // active flag is tested again before OnEnable.
        raw->CallAwake();
        if (raw->enabled_ && activeInHierarchy_) raw->CallEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The listener hears of each change to the object's own flag, even when an inactive parent
    // means nothing changes in the hierarchy and the method returns below.
    if (activeSelfListener_ != nullptr) activeSelfListener_->ActiveSelfChanged(*this, listenerTag_, active);
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    const bool now = active && parentActive;
    if (now == activeInHierarchy_) return;
    // Flags change throughout the subtree before the first callback, so a callback that asks about
    // another object below this one sees the new state, not a half-updated one.
    UpdateActiveInHierarchy(parentActive);
    // Inactive objects take no part in layout, so the UI must lay out again.
    RectTransform::BumpChangeCount();
    if (now) {
        RunActivation();
    } else {
        RunDeactivation();
    }
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // A child keeps its own flag while its parent is off: with the parent inactive, a child whose
    // `activeSelf_` is true gets false here, and gets true again once the parent returns.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Parents run before children, and components in the order they were added. Each loop stops as
// soon as a callback deactivates this object. Components that were already awoken or enabled are
// skipped by the guards in `CallAwake` and `CallEnable`, so running this again is harmless.
void GameObject::RunActivation() {
    // Index loops: a callback may add components or children, which then get their own calls.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        c->CallAwake();
        if (c->enabled_ && activeInHierarchy_) c->CallEnable();
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
        if (children_[i]->activeInHierarchy_) children_[i]->RunActivation();
    }
}

void GameObject::RunDeactivation() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Tested for each component because an OnDisable may switch the object on again; the
        // remaining ones then stay enabled. A component awaiting destruction is disabled either
        // way.
        if (!activeInHierarchy_ || components_[i]->destroyPending_) components_[i]->CallDisable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->activeInHierarchy_) children_[i]->RunDeactivation();
    }
}

// OnDisable comes before OnDestroy, and an object's components before its children's. A component
// that was never awoken gets no OnDestroy, and `destroyCalled_` keeps a second pass from repeating
// it.
void GameObject::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->CallDisable();
        if (c->awoken_ && !c->destroyCalled_) {
            c->destroyCalled_ = true;
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

void GameObject::TellGone() {
    if (activeSelfListener_ == nullptr) return;
    ActiveSelfListener* listener = activeSelfListener_;
    // Cleared before the call so that the listener is told only once, although both
    // `MarkDestroyPending` and the destructor come here.
    activeSelfListener_ = nullptr;
    listener->Gone(*this, listenerTag_);
}

// Marks the whole subtree. From then on `CallEnable` refuses these components and
// `IsActiveAndEnabled` is false for them, though the objects still exist.
void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    TellGone();
    for (auto& c : components_) c->destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

// Gives an index only when siblings share the name. Of three children called "Item" under "List",
// the second has one before it and becomes "List/Item[1]"; a lone "Item" stays "List/Item". The
// index counts namesakes only, not all siblings.
std::string GameObject::Path() const {
    std::string own = name_;
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    int before = 0;
    int same = 0;
    bool seenSelf = false;
    for (const auto& s : siblings) {
        if (s.get() == this) {
            seenSelf = true;
        } else if (s->name_ == name_) {
            ++same;
            if (!seenSelf) ++before;
        }
    }
    if (same > 0) {
        // Appended piece by piece: gcc 12 at -O3 misreads `"[" + std::string` as an overlapping copy.
        own += '[';
        own += std::to_string(before);
        own += ']';
    }
    return parent_ != nullptr ? parent_->Path() + "/" + own : own;
}

void Destroy(GameObject* object) {
    if (object != nullptr && object->GetScene() != nullptr) object->GetScene()->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component == nullptr || component->gameObject() == nullptr) return;
    // The object holds raw pointers to its transform in `transform_` and `rect_`, so the two must
    // go together.
    if (component == component->gameObject()->transform()) {
        Log::Error("[Engine] A transform cannot be destroyed on its own; destroy its object.");
        return;
    }
    component->gameObject()->GetScene()->QueueDestroy(component);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("[Engine] Instantiate was given no object.");
        return nullptr;
    }
    Scene* scene = parent != nullptr ? parent->gameObject()->GetScene() : Scene::Current();
    ReferenceMap map;
    std::vector<GameObject*> made;
    std::unique_ptr<GameObject> copy = GameObject::CloneTree(original, scene, map, made);
    // References are remapped only after the whole tree is copied, since a component may point at
    // an object cloned later than itself. It is also done before activation, so Awake already sees
    // the copies. References to objects outside the tree are not in the map and keep their target.
    for (GameObject* object : made) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) object->ComponentAt(i)->RemapReferences(map);
    }
    GameObject* raw = copy.get();
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    raw->parent_ = parentObject;
    scene->SiblingsOf(parentObject).push_back(std::move(copy));
    raw->UpdateActiveInHierarchy(parentObject == nullptr || parentObject->ActiveInHierarchy());
    if (raw->ActiveInHierarchy()) raw->RunActivation();
    if (raw->GetRectTransform() != nullptr) RectTransform::BumpChangeCount();
    return raw;
}

// Copies depth first without running a callback; the new objects stay inactive in the hierarchy
// until `Instantiate` links the root. Every copied object and component is entered in `map`, and
// `made` lists the objects for the remapping pass.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject* source, Scene* scene, ReferenceMap& map,
                                                  std::vector<GameObject*>& made) {
    std::unique_ptr<GameObject> copy(new GameObject(source->Name(), scene));
    made.push_back(copy.get());
    // A template that is switched off gives a copy that is switched off, whose components are not
    // awoken until it is activated.
    copy->activeSelf_ = source->ActiveSelf();
    map.Add(source, copy.get());
    for (std::size_t i = 0; i < source->ComponentCount(); ++i) {
        const Component* original = source->ComponentAt(i);
        std::unique_ptr<Component> component = original->CloneComponent();
        if (!component) {
            Log::Error(Concat("[Engine] Instantiate cannot copy the component ", original->TypeName(), " of ",
                              source->Path(), "; the copy goes without it."));
            continue;
        }
        map.Add(original, component.get());
        component->owner_ = copy.get();
        // Component 0 is the transform, as `Make` placed it, so the static cast holds; `rect_`
        // stays null for a plain transform.
        if (i == 0) {
            copy->transform_ = static_cast<Transform*>(component.get());
            copy->rect_ = dynamic_cast<RectTransform*>(copy->transform_);
        }
        copy->components_.push_back(std::move(component));
    }
    for (std::size_t i = 0; i < source->ChildCount(); ++i) {
        std::unique_ptr<GameObject> child = CloneTree(source->Child(i), scene, map, made);
        child->parent_ = copy.get();
        copy->children_.push_back(std::move(child));
    }
    return copy;
}

}  // namespace Engine
