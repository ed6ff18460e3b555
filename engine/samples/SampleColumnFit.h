#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Scales a fixed-size portrait column uniformly so that it fits inside its parent (the canvas), centred:
/// on a landscape window the column keeps its shape and the sides show the background.
class SampleColumnFit : public Component {
public:
    TG_COMPONENT(SampleColumnFit)

    /// The column's own size in canvas units (the reference resolution).
    void SetColumnSize(Vector2 size) { columnSize_ = size; }

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();

    Vector2 columnSize_{1080.0f, 1920.0f};
};

}  // namespace Engine
