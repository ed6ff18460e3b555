#include "engine/core/Backend.h"

namespace Engine {

namespace {
Backend* g_backend = nullptr;
}

Backend* Backend::Current() { return g_backend; }
void Backend::SetCurrent(Backend* backend) { g_backend = backend; }

}  // namespace Engine
