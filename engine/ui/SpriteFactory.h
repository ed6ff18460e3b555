#pragma once

#include <memory>

#include "engine/ui/Sprite.h"

namespace Engine {

/// White pictures drawn by code, tinted by the image that shows them. Sizes are in canvas units;
/// `pixelsPerUnit` texture pixels are made per unit, so edges stay sharp on dense screens. Edges are
/// anti-aliased (coverage from the distance to the shape's outline).
class SpriteFactory {
public:
    /// A small solid square.
    static std::shared_ptr<Sprite> White();
    /// A rounded rectangle meant for nine-slicing: the borders hold the corners.
    static std::shared_ptr<Sprite> RoundedRect(float radius, float pixelsPerUnit = 2.0f);
    /// The outline of a rounded rectangle, `thickness` wide inside its edge, meant for nine-slicing.
    static std::shared_ptr<Sprite> RoundedFrame(float radius, float thickness, float pixelsPerUnit = 2.0f);
    static std::shared_ptr<Sprite> Circle(float diameter, float pixelsPerUnit = 1.0f);
    /// A full ring.
    static std::shared_ptr<Sprite> Ring(float diameter, float thickness, float pixelsPerUnit = 1.0f);
    /// The right half (local +x) of a ring, in a square picture so that it turns about the ring's centre.
    static std::shared_ptr<Sprite> RingHalf(float diameter, float thickness, float pixelsPerUnit = 1.0f);
    /// A bar as thick as the picture is high, with soft long edges; stretch it along x.
    static std::shared_ptr<Sprite> LineSegment(float thickness, float pixelsPerUnit = 2.0f);
    /// A half disc `thickness` high and half as wide: a rounded cap whose flat side is on local +x.
    static std::shared_ptr<Sprite> LineEnd(float thickness, float pixelsPerUnit = 2.0f);
    static std::shared_ptr<Sprite> CheckMark(float size, float pixelsPerUnit = 2.0f);
    static std::shared_ptr<Sprite> LockMark(float size, float pixelsPerUnit = 2.0f);
};

}  // namespace Engine
