/*
 * Builds white sprites whose alpha traces a shape. The shaped methods turn canvas units into whole
 * pixels, describe the shape as a signed distance, and wrap that in a painter which turns distance
 * into coverage at each pixel centre. Shapes combine by arithmetic: the smaller of two distances
 * gives their union, the larger their overlap. A painter can run again long after its factory
 * method has returned, so it holds its numbers by value.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Rounds up: 10.2 units at 2 pixels per unit make 20.4, hence 21. Zero and negative sizes give 1,
// since Sprite would reject an empty side.
int Pixels(float units, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::ceil(units * pixelsPerUnit)), 1, 4096);
}

// White pixels whose alpha is the coverage of a shape given by its signed distance (in pixels, negative
// inside) at each pixel centre; the distance function takes x from the left and y from the bottom.
template <class Distance>
std::vector<std::uint8_t> Rasterize(int width, int height, Distance distance) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int row = 0; row < height; ++row) {
        // Rows are stored from the top but shapes are described from the bottom: in a picture 4
        // high, row 0 is sampled at y = 3.5.
        const float y = static_cast<float>(height - row) - 0.5f;
        for (int col = 0; col < width; ++col) {
            const float x = static_cast<float>(col) + 0.5f;
            // The soft edge is one pixel wide: a distance of -0.5 or less is opaque, 0 gives alpha
            // 128, and 0.5 or more is clear.
            const float coverage = std::clamp(0.5f - distance(x, y), 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(row) * width + col) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return rgba;
}

// Measures from an inner box smaller by the radius on each side, then takes the radius off again,
// which rounds the corners. With half sizes of 10 and a radius of 4, the centre gives 0 - 6 - 4 =
// -10.
float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - (halfW - radius);
    const float qy = std::fabs(y - cy) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Clamping the projection to the ends gives strokes round caps. A segment of no length is measured
// as the point a.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSq = dx * dx + dy * dy;
    float t = lengthSq > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The radius is the outer edge: with radius 10 and thickness 4 the distance is 0 at 6 and at 10,
// and -2 midway at 8.
float RingDistance(float x, float y, float c, float radius, float thickness) {
    const float mid = radius - thickness * 0.5f;
    return std::fabs(std::hypot(x - c, y - c) - mid) - thickness * 0.5f;
}

// The sprites keep their shape's distance, not its pixels: once drawn they can be painted again.
template <class Distance>
Sprite::Painter Painting(int width, int height, Distance distance) {
    return [width, height, distance] { return Rasterize(width, height, distance); };
}

// Sprite paints in its constructor, so w and h must be those the painter was built with, or the
// picture becomes one white pixel.
std::shared_ptr<Sprite> Make(int w, int h, Sprite::Painter paint, float ppu, SpriteBorder border = {}) {
    return std::make_shared<Sprite>(w, h, std::move(paint), border, ppu);
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::White() {
    return std::make_shared<Sprite>(4, 4, std::vector<std::uint8_t>(64, 255));
}

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(float radius, float pixelsPerUnit) {
    const int r = Pixels(std::max(radius, 0.5f), pixelsPerUnit);
    // Corners in the borders, two solid pixels between them to stretch.
    const int border = r + 1;
    // Radius 8 at 2 pixels per unit gives r = 16, a border of 17 and a size of 36.
    const int size = 2 * border + 2;
    const float half = static_cast<float>(size) * 0.5f;
    auto paint = Painting(size, size, [=](float x, float y) {
        return RoundedBox(x, y, half, half, half, half, static_cast<float>(r));
    });
    const auto b = static_cast<float>(border);
    return Make(size, size, std::move(paint), pixelsPerUnit, {b, b, b, b});
}

std::shared_ptr<Sprite> SpriteFactory::RoundedFrame(float radius, float thickness, float pixelsPerUnit) {
    const int r = Pixels(std::max(radius, 0.5f), pixelsPerUnit);
    const float t = std::max(thickness * pixelsPerUnit, 1.0f);
    // The borders hold the corners and the frame's sides; the middle stretches.
    const int border = std::max(r, static_cast<int>(std::ceil(t))) + 1;
    const int size = 2 * border + 2;
    const float half = static_cast<float>(size) * 0.5f;
    auto paint = Painting(size, size, [=](float x, float y) {
        const float d = RoundedBox(x, y, half, half, half, half, static_cast<float>(r));
        // Keeps what is inside the outline but no deeper than t: with t = 4, d = -2 gives -2
        // (drawn) and d = -6 gives 2 (clear).
        return std::max(d, -d - t);
    });
    const auto b = static_cast<float>(border);
    return Make(size, size, std::move(paint), pixelsPerUnit, {b, b, b, b});
}

std::shared_ptr<Sprite> SpriteFactory::Circle(float diameter, float pixelsPerUnit) {
    const int size = Pixels(diameter, pixelsPerUnit);
    const float r = static_cast<float>(size) * 0.5f;
    auto paint = Painting(size, size, [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
    return Make(size, size, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::Ring(float diameter, float thickness, float pixelsPerUnit) {
    const int size = Pixels(diameter, pixelsPerUnit);
    const float r = static_cast<float>(size) * 0.5f;
    const float t = std::clamp(thickness * pixelsPerUnit, 1.0f, r);
    auto paint = Painting(size, size, [=](float x, float y) { return RingDistance(x, y, r, r, t); });
    return Make(size, size, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::RingHalf(float diameter, float thickness, float pixelsPerUnit) {
    const int size = Pixels(diameter, pixelsPerUnit);
    const float r = static_cast<float>(size) * 0.5f;
    const float t = std::clamp(thickness * pixelsPerUnit, 1.0f, r);
    // With size 20, the columns at 9.5 and 10.5 fall fully out and in, so the cut is sharp; an odd
    // size leaves its middle column at half coverage.
    auto paint = Painting(size, size, [=](float x, float y) {
        // Cut straight along the vertical diameter: outside the half plane x >= centre.
        return std::max(RingDistance(x, y, r, r, t), r - x);
    });
    return Make(size, size, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::LineSegment(float thickness, float pixelsPerUnit) {
    const int h = Pixels(thickness, pixelsPerUnit);
    const int w = 4;
    const float half = static_cast<float>(h) * 0.5f;
    auto paint = Painting(w, h, [=](float, float y) { return std::fabs(y - half) - half; });
    return Make(w, h, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::LineEnd(float thickness, float pixelsPerUnit) {
    const int h = Pixels(thickness, pixelsPerUnit);
    // Rounds up so that an odd height still has room for the whole radius: h = 5 gives w = 3 for a
    // radius of 2.5.
    const int w = std::max(1, (h + 1) / 2);
    const float r = static_cast<float>(h) * 0.5f;
    const float cx = static_cast<float>(w);
    auto paint = Painting(w, h, [=](float x, float y) { return std::hypot(x - cx, y - r) - r; });
    return Make(w, h, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::CheckMark(float size, float pixelsPerUnit) {
    const int s = Pixels(size, pixelsPerUnit);
    const float k = static_cast<float>(s);
    const float stroke = k * 0.12f;
    auto paint = Painting(s, s, [=](float x, float y) {
        const float a = SegmentDistance(x, y, 0.2f * k, 0.52f * k, 0.42f * k, 0.28f * k);
        const float b = SegmentDistance(x, y, 0.42f * k, 0.28f * k, 0.82f * k, 0.74f * k);
        return std::min(a, b) - stroke * 0.5f;
    });
    return Make(s, s, std::move(paint), pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteFactory::LockMark(float size, float pixelsPerUnit) {
    const int s = Pixels(size, pixelsPerUnit);
    const float k = static_cast<float>(s);
    auto paint = Painting(s, s, [=](float x, float y) {
        // The body reaches up to 0.54 of the height and the legs go down to 0.45, so the two
        // overlap and leave no gap.
        const float body = RoundedBox(x, y, 0.5f * k, 0.3f * k, 0.32f * k, 0.24f * k, 0.06f * k);
        // The shackle: the upper half of a ring over the body, with straight legs down into it.
        const float cy = 0.6f * k;
        const float radius = 0.2f * k;
        const float stroke = 0.09f * k;
        float shackle = 0.0f;
        // At y = cy both branches give the same distance, so the arch runs into the legs without a
        // step.
        if (y >= cy) {
            shackle = std::fabs(std::hypot(x - 0.5f * k, y - cy) - radius) - stroke * 0.5f;
        } else {
            shackle = std::min(std::fabs(x - (0.5f * k - radius)), std::fabs(x - (0.5f * k + radius))) - stroke * 0.5f;
            shackle = std::max(shackle, 0.45f * k - y);
        }
        return std::min(body, shackle);
    });
    return Make(s, s, std::move(paint), pixelsPerUnit);
}

}  // namespace Engine
