/*
 * Turns enable and disable requests into lifecycle callbacks, with a flag guarding each one so
 * that repeated calls do nothing. `enableCalled_` makes OnEnable and OnDisable alternate, whether
 * the call comes from `SetEnabled` or from the owner's activation. Timers are kept by the scene
 * under this component, and disabling cancels them.
 */
#include "engine/core/Component.h"

#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

Transform* Component::transform() const { return owner_ != nullptr ? owner_->transform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy() && !destroyPending_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    FrameRequest::Redraw();
    // Before Awake, or under an inactive object, only the flag is stored;
    // `GameObject::RunActivation` reads it later and calls OnEnable after Awake.
    if (owner_ == nullptr || !owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled) {
        CallEnable();
    } else {
        CallDisable();
    }
}

void Component::CallAwake() {
    if (awoken_) return;
    // Set before the callback, so that activation re-entered from inside Awake does not run it
    // twice.
    awoken_ = true;
    Awake();
}

void Component::CallEnable() {
    if (enableCalled_ || destroyPending_) return;
    enableCalled_ = true;
    OnEnable();
}

void Component::CallDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    if (owner_ != nullptr && owner_->GetScene() != nullptr) {
        owner_->GetScene()->CancelTimersOf(this);
    }
    OnDisable();
}

int Component::StartTimer(double seconds, std::function<void()> action) {
    Scene* scene = owner_ != nullptr ? owner_->GetScene() : nullptr;
    if (scene == nullptr) {
        Log::Error(Concat("[", TypeName(), "] StartTimer called on a component that is in no scene."));
        return 0;
    }
    return scene->StartTimer(this, seconds, std::move(action));
}

void Component::CancelTimer(int timerId) {
    if (owner_ != nullptr && owner_->GetScene() != nullptr) owner_->GetScene()->CancelTimer(timerId);
}

}  // namespace Engine
