#include "game/UI/ObjectPool.h"

#include "engine/core/Log.h"

namespace Tollgrove::WordGame {

ObjectPool::ObjectPool(Engine::GameObject* templateObject, int initialSize, Engine::Transform* parentTransform)
    : objectTemplate(templateObject), parent(parentTransform), hasParent(parentTransform != nullptr) {
    for (int i = 0; i < initialSize; ++i) {
        if (Engine::GameObject* copy = CreateObject()) copy->SetActive(false);
    }
}

Engine::GameObject* ObjectPool::GetObject() {
    // A copy that someone else destroyed must never be handed out again: it is (or will be) deleted.
    std::erase_if(instantiatedObjects, IsGone);
    for (const auto& object : instantiatedObjects) {
        if (!object->ActiveSelf()) return object.Get();
    }
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const auto& object : instantiatedObjects) {
        if (!IsGone(object)) object->SetActive(false);
    }
}

Engine::GameObject* ObjectPool::CreateObject() {
    if (objectTemplate.Get() == nullptr) {
        Engine::Log::Error("[ObjectPool] The template object no longer exists; no copy was made.");
        return nullptr;
    }
    if (hasParent && parent.Get() == nullptr) {
        Engine::Log::Error("[ObjectPool] The parent of the pool no longer exists; no copy was made.");
        return nullptr;
    }
    // Instantiate under the parent keeps the template's local position, rotation and scale.
    Engine::GameObject* copy = Engine::Instantiate(objectTemplate.Get(), parent.Get());
    if (copy != nullptr) instantiatedObjects.emplace_back(copy);
    return copy;
}

bool ObjectPool::IsGone(const Engine::Ref<Engine::GameObject>& object) {
    return object.Get() == nullptr || object->IsDestroyPending();
}

}  // namespace Tollgrove::WordGame
