#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tollgrove::WordGame {

/// Reusable copies of one template object, all children of one parent. A copy is free while its own
/// active flag is off and in use while it is on; the pool keeps no other bookkeeping and never shrinks
/// or destroys a copy. The template and the parent belong to the scene; the pool holds weak handles.
class ObjectPool {
public:
    /// Makes `initialSize` copies (none when below 1) and switches each inactive.
    ObjectPool(Engine::GameObject* objectTemplate, int initialSize, Engine::Transform* parent);

    /// The first free copy in creation order, or a new copy (with the template's active flag) when every
    /// copy is in use. The pool does not activate it: the caller sets it up, then activates it. nullptr
    /// when no copy can be made (the template is gone).
    Engine::GameObject* GetObject();
    /// Switches every copy inactive, in creation order.
    void ReturnAllObjectsToPool();

    /// Every copy made so far that still exists, in creation order.
    const std::vector<Engine::Ref<Engine::GameObject>>& InstantiatedObjects() const { return instantiatedObjects; }

private:
    Engine::GameObject* CreateObject();
    static bool IsGone(const Engine::Ref<Engine::GameObject>& object);

    Engine::Ref<Engine::GameObject> objectTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> instantiatedObjects;
    Engine::Ref<Engine::Transform> parent;
    bool hasParent = false;
};

}  // namespace Tollgrove::WordGame
