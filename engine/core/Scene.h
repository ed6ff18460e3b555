#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

/// Owns the root objects and runs the per-frame lifecycle. One scene is current at a time (the most
/// recently constructed one still alive); `GameObject::Create` puts new roots into it.
///
/// `Tick` runs, in this order: `Start` of every component that is active, enabled and not yet started;
/// `Update` of every active and enabled component that has started (depth-first over the tree, components
/// in the order added; components added during the tick wait for the next one); the game-time timers that
/// are due; then the deferred destruction of everything destroyed so far.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The current scene, or nullptr.
    static Scene* Current();

    void Tick();
    /// Deletes everything queued by `Destroy` (also called at the end of `Tick`).
    void FlushDestroyed();

    std::size_t RootCount() const { return roots_.size(); }
    GameObject* Root(std::size_t index) const { return roots_[index].get(); }
    /// The object at a path of names ("Canvas/Game/Board"); "name[i]" picks the i-th sibling of that name.
    /// nullptr when nothing is there or the path is malformed.
    GameObject* Find(std::string_view path) const;
    /// Visits every object depth-first, roots in order.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    /// Timers on game time (see `Component::StartTimer`).
    int StartTimer(Component* owner, double seconds, std::function<void()> action);
    void CancelTimer(int timerId);
    void CancelTimersOf(const Component* owner);
    std::size_t PendingTimerCount() const { return timers_.size(); }
    /// Game time (seconds) at which the earliest pending timer is due; +infinity when none is pending.
    /// The frame loop sleeps no longer than that.
    double NextTimerDue() const;

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

private:
    friend class GameObject;
    friend class Transform;
    friend GameObject* Instantiate(const GameObject* original, Transform* parent);
    struct Timer {
        int id;
        Ref<Component> owner;
        double due;
        std::function<void()> action;
    };

    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);
    void CollectComponents(GameObject& object);
    void RunTimers();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> tickList_;  // reused every tick so steady frames do not allocate
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Timer> timers_;
    std::vector<Timer> dueTimers_;
    int nextTimerId_ = 1;
    Scene* previous_ = nullptr;
};

}  // namespace Engine
