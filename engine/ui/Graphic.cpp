/*
 * Maps a graphic's local rectangle to the screen, for hit tests and for the triangles that drawing
 * needs. The one-argument Draw looks up the world matrix and passes it to the subclass's override.
 * An override can take the shared buffer from Scratch and fill it through AddQuad before handing
 * it to the backend.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() != nullptr ? gameObject()->GetRectTransform() : nullptr;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) return false;
    const Affine2D world = rect->WorldMatrix();
    // A scale of 0 on one axis flattens the rectangle, and such a matrix has no inverse to take
    // the point back through.
    if (std::fabs(world.Determinant()) < 1e-12f) return false;
    return rect->GetRect().Contains(world.Inverse().Apply(screenPoint));
}

void Graphic::Draw(Backend& backend) {
    if (const RectTransform* rect = rectTransform()) Draw(backend, rect->WorldMatrix());
}

Graphic::Quads& Graphic::Scratch() {
    static Quads quads;
    // Only the count is reset, so a second call takes the buffer away from a caller still filling
    // it.
    quads.count = 0;
    return quads;
}

void Graphic::AddQuad(Quads& out, const Affine2D& toScreen, Rect local, Rect uv, Color color) {
    // A quad that does not fit is dropped whole: at count 48 the ninth still goes in, at 54
    // nothing is written.
    if (out.count + 6 > Quads::kCapacity) return;
    const Vector2 p0 = toScreen.Apply({local.x, local.y});
    const Vector2 p1 = toScreen.Apply({local.x, local.yMax()});
    const Vector2 p2 = toScreen.Apply({local.xMax(), local.yMax()});
    const Vector2 p3 = toScreen.Apply({local.xMax(), local.y});
    // uv.y is the top row of the texture, uv.yMax() the bottom.
    const Vector2 t0{uv.x, uv.yMax()};
    const Vector2 t1{uv.x, uv.y};
    const Vector2 t2{uv.xMax(), uv.y};
    const Vector2 t3{uv.xMax(), uv.yMax()};
    Vertex* v = out.vertices + out.count;
    v[0] = {p0, t0, color};
    v[1] = {p1, t1, color};
    v[2] = {p2, t2, color};
    v[3] = {p0, t0, color};
    v[4] = {p2, t2, color};
    v[5] = {p3, t3, color};
    out.count += 6;
}

}  // namespace Engine
