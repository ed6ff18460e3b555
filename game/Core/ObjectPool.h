#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tollgrove::WordGame {

/// Reusable copies of one template object, all children of one parent. A copy is free while its own
/// active flag is off and in use while it is on; callers free a copy by switching it off. The pool never
/// shrinks or destroys a copy. The template and the parent belong to the scene; the pool holds weak
/// handles.
///
/// Each copy tells the pool when its flag changes or it goes, so the pool keeps the free copies as a set
/// in creation order (one bit per copy, and the lowest that may be free): handing out the first free
/// copy costs the same on a 100 x 100 board as on a 4 x 4 one.
class ObjectPool final : private Engine::ActiveSelfListener {
public:
    /// Makes `initialSize` copies (none when below 1) and switches each inactive.
    ObjectPool(Engine::GameObject* objectTemplate, int initialSize, Engine::Transform* parent);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The first free copy in creation order, or a new copy (with the template's active flag) when every
    /// copy is in use. The pool does not activate it: the caller sets it up, then activates it. nullptr
    /// when no copy can be made (the template is gone). A copy being destroyed is never handed out.
    Engine::GameObject* GetObject();
    /// Switches every copy inactive, in creation order.
    void ReturnAllObjectsToPool();

    /// Every copy made so far that has not been destroyed, in creation order.
    const std::vector<Engine::Ref<Engine::GameObject>>& InstantiatedObjects() const;

private:
    Engine::GameObject* CreateObject();
    void ActiveSelfChanged(Engine::GameObject& object, std::size_t tag, bool active) override;
    void Gone(Engine::GameObject& object, std::size_t tag) override;
    void MarkFree(std::size_t index, bool free);
    /// Drops the copies that went, renumbering the rest (only after some went).
    void Compact() const;

    Engine::Ref<Engine::GameObject> objectTemplate;
    mutable std::vector<Engine::Ref<Engine::GameObject>> instantiatedObjects;
    Engine::Ref<Engine::Transform> parent;
    bool hasParent = false;
    mutable std::vector<std::uint64_t> freeBits;  ///< bit i: copy i is free
    mutable std::size_t lowestFree = 0;           ///< no copy below this one is free
    mutable std::size_t goneCount = 0;            ///< copies that went since the last compaction
};

}  // namespace Tollgrove::WordGame
