/*
 * Computes the angle between vectors and builds, combines and inverts 2D affine transforms. The
 * matrices act on column vectors, so in a product the right-hand transform is applied first.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace Engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    // A vector of zero length has no direction; the angle is then 0 instead of a division by zero.
    if (denom < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float cosine = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * kRadToDeg;
}

// Scales first, then rotates counter-clockwise, then translates.
Affine2D Affine2D::TRS(Vector2 translation, float degreesZ, Vector2 scale) {
    float radians = degreesZ * kDegToRad;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    Affine2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-20f) {
        return Affine2D{0, 0, 0, 0, -tx, -ty};
    }
    float inv = 1.0f / det;
    Affine2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // The offset goes through the already inverted matrix: scale 2 with tx 6 gives a = 0.5 and tx
    // = -3, so 10 maps back to 2.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace Engine
