/*
 * Cameras add themselves to a shared list when enabled and leave it when disabled; Main reads the
 * front, so disabling that camera hands the role to the next in line.
 */
#include "engine/platform/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Backend.h"

namespace Engine {

namespace {
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    std::vector<Camera*>& cameras = LiveCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::Aspect() const {
    Backend* backend = Backend::Current();
    if (backend == nullptr) return 1.0f;
    Vector2 size = backend->DrawableSize();
    // A zero height would otherwise divide by zero; 1920 x 1080 gives about 1.78.
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    return size.x / size.y;
}

void Camera::OnEnable() { LiveCameras().push_back(this); }

void Camera::OnDisable() {
    std::vector<Camera*>& cameras = LiveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace Engine
