#pragma once

#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/FrameRequest.h"

namespace Engine {

class RectTransform;

/// Something drawn in a rectangle: a colour, whether the pointer can hit it, and a tint that controls
/// such as buttons set on top of the colour.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) {
        if (color == color_) return;
        color_ = color;
        FrameRequest::Redraw();
    }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    /// A second multiplier (pressed or disabled look) kept apart from the colour the game sets.
    Color Tint() const { return tint_; }
    /// The colour it is drawn with: the colour times the tint, alpha included.
    Color DrawColor() const { return color_ * tint_; }
    void SetTint(Color tint) {
        if (tint == tint_) return;
        tint_ = tint;
        FrameRequest::Redraw();
    }

    RectTransform* rectTransform() const;
    /// True when the screen point is inside this graphic's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Draws the graphic; the frame's clip is already set.
    void Draw(Backend& backend);
    /// The same with the object's world matrix already known (the draw pass carries it down the tree).
    virtual void Draw(Backend& backend, const Affine2D& toScreen) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    /// Room for up to nine quads; draws reuse one (`Scratch`) so that they neither allocate nor clear it.
    struct Quads {
        static constexpr int kCapacity = 9 * 6;
        Vertex vertices[kCapacity];
        int count = 0;
    };
    /// Appends two triangles for a local rectangle with its texture coordinates (v = 0 at the top).
    static void AddQuad(Quads& out, const Affine2D& toScreen, Rect local, Rect uv, Color color);
    /// The shared buffer, emptied (drawing runs on one thread and never nests).
    static Quads& Scratch();

private:
    Color color_{};
    Color tint_{};
    bool raycastTarget_ = true;
};

}  // namespace Engine
