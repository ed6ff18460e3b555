/*
 * Draws round icons from code: a name picks a design, a design is a coloured disc with layers over
 * it, and each layer is a distance function with a colour. `CategoryIcon` wraps the name in a
 * sprite whose paint function runs `DesignFor` and then `PaintDesign`, which blends the layers
 * band by band through the recursive `Cover`. The squares `Cover` skips or fills whole depend on
 * each shape's distance not exceeding the true one, so a new shape has to keep to that. `Get`
 * shares live sprites by name, while `Paint` makes a new one per call.
 */
#include "game/UI/CategoryIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tollgrove::WordGame {

namespace {

// Shapes are signed distances in icon units: the icon spans 0..1 on both axes, y downwards.
struct IconPoint {
    // Icon units, not pixels: `Cover` divides by the picture's size, so the centre of pixel 96 in
    // a picture of 192 is read at 96.5 / 192, about 0.503. That is why the designs hold at any
    // resolution.
    float x;
    float y;
};
using Shape = std::function<float(IconPoint)>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Like the shapes below, negative inside, zero on the outline and positive outside. The parameters
// are captured by value, so the returned function can outlive the call that built it.
Shape Circle(IconPoint c, float r) {
    return [=](IconPoint p) { return Length(p.x - c.x, p.y - c.y) - r; };
}
Shape Ellipse(IconPoint c, float rx, float ry) {
    // Scaled circle: a close enough distance for shapes this round.
    return [=](IconPoint p) { return (Length((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry); };
}
// `hx` and `hy` are half sizes that already include the rounding: the corner radius is taken off
// first and added back as distance, so rounding does not enlarge the box. For half sizes 0.24 and
// 0.23 with radius 0.04, a point 0.25 to the right of the centre gives qx = 0.05 and a distance of
// 0.05 - 0.04 = 0.01. The radius should not exceed the smaller half size, or the outline no longer
// fits those sizes.
Shape Box(IconPoint c, float hx, float hy, float radius = 0.0f) {
    return [=](IconPoint p) {
        const float qx = std::abs(p.x - c.x) - hx + radius;
        const float qy = std::abs(p.y - c.y) - hy + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
Shape Capsule(IconPoint a, IconPoint b, float r) {
    return [=](IconPoint p) {
        const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        // How far along the segment the nearest point lies, held to 0..1 so that beyond an end the
        // distance is to that end, which rounds it off. The two ends must differ, as their squared
        // distance is the divisor.
        const float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
        return Length(px - bx * h, py - by * h) - r;
    };
}
Shape Ring(IconPoint c, float r, float thickness) {
    return [=](IconPoint p) { return std::abs(Length(p.x - c.x, p.y - c.y) - r) - thickness * 0.5f; };
}
// Any simple polygon, exact distance (winding test for the sign).
Shape Polygon(std::vector<IconPoint> v) {
    return [v = std::move(v)](IconPoint p) {
        // Squared distances are compared throughout, leaving a single square root for the end. The
        // list must hold at least one point, as the first is read unasked.
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float s = 1.0f;
        // `j` trails `i` by one and starts at the last point, so the first edge handled is the one
        // that closes the outline. Neighbouring points must differ, since the edge's squared
        // length is a divisor below.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = p.x - v[i].x, wy = p.y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            // Each edge that crosses the point's height on one side of it flips the sign, so an
            // odd number of crossings means inside, whichever way round the corners are listed.
            // One comparison includes equality and the other does not, so a corner exactly at that
            // height is not counted for both of its edges.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Shape Star(IconPoint c, float outer, float inner) {
    std::vector<IconPoint> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is straight up because y points down, and goes on in steps
        // of 36 degrees. Even points take the outer radius and odd ones the inner, giving five
        // tips.
        const float a = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(points));
}
// The smaller of two distances joins shapes, and the larger, used in the next two, keeps their
// overlap. Neither can exceed the true distance if its inputs do not, so combined shapes still
// suit the skipping in `Cover`.
Shape Union(Shape a, Shape b) {
    return [=](IconPoint p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](IconPoint p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    // Negating `b` swaps its inside and outside, so this is the overlap of `a` with everything
    // outside `b`.
    return [=](IconPoint p) { return std::max(a(p), -b(p)); };
}
// The shape turned clockwise (y points down) by `degrees` about `c`.
Shape Turn(Shape s, IconPoint c, float degrees) {
    // Sine and cosine are worked out once here, not at each reading. The shape is turned by
    // turning the point back the other way: at 90 degrees a point 0.1 below `c` reads the shape
    // 0.1 to the right of `c`, so what lay to the right now lies below, a clockwise turn.
    const float a = degrees * 0.017453293f, cs = std::cos(a), sn = std::sin(a);
    return [=](IconPoint p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        return s({c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs});
    };
}
// A shape's outline as a band `thickness` wide.
Shape Outline(Shape s, float thickness) {
    // Dropping the sign makes both sides of the old outline count as distance from it; subtracting
    // half the thickness then gives that line a width.
    return [=](IconPoint p) { return std::abs(s(p)) - thickness * 0.5f; };
}
// A curve through the points whose half-width goes from `from` to `to`.
Shape Tapered(std::vector<IconPoint> points, float from, float to) {
    // Needs at least two points: with one there is no piece, and the returned function reads
    // `pieces[0]`.
    std::vector<Shape> pieces;
    const float steps = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Each piece has one width, taken at its middle, hence the added 0.5. Going from 0.1 to
        // 0.025 over 12 pieces, the first gets 0.1 - 0.075 * 0.5 / 12, about 0.097, and the last
        // about 0.028. The pieces' round ends overlap at the shared points, so bends show no gaps.
        pieces.push_back(Capsule(points[i], points[i + 1], from + (to - from) * (static_cast<float>(i) + 0.5f) / steps));
    }
    return [pieces = std::move(pieces)](IconPoint p) {
        float d = pieces[0](p);
        for (const Shape& piece : pieces) d = std::min(d, piece(p));
        return d;
    };
}
// A horizontal sine band from x0 to x1 about height y, as a chain of short straight pieces: their
// distance is exact, where a sine's own would overstate it here and there, which the painter's
// skipping cannot take.
Shape Wave(float x0, float x1, float y, float amplitude, float period, float thickness) {
    constexpr int kPieces = 32;
    std::vector<IconPoint> points;
    for (int i = 0; i <= kPieces; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / kPieces;
        // The phase is counted from `x0`, so a wave begins at height `y` wherever it is placed,
        // and dips downwards first as y grows that way.
        points.push_back({x, y + amplitude * std::sin(6.2831853f / period * (x - x0))});
    }
    // `Tapered` takes half-widths, so a thickness of 0.045 is passed as 0.0225 at both ends, which
    // keeps the band even.
    return Tapered(std::move(points), thickness * 0.5f, thickness * 0.5f);
}

// One shape in one flat colour. The colour's alpha scales the coverage, so a layer can let those
// beneath it show through.
struct Layer {
    Shape shape;
    Engine::Color colour;
};

// Shared by several designs, so changing one of these recolours all the icons that use it.
const Engine::Color kCream = Engine::Color::Hex(0xFFF4DC);
const Engine::Color kInk = Engine::Color::Hex(0x22252B);
const Engine::Color kLeaf = Engine::Color::Hex(0x7BD389);
const Engine::Color kBark = Engine::Color::Hex(0x7A4E2D);
const Engine::Color kAmber = Engine::Color::Hex(0xFFB703);

// `layers` runs from back to front. The disc is kept apart because `PaintDesign` adds it as the
// first layer itself, and a design may have no layers at all.
struct Design {
    Engine::Color disc;
    std::vector<Layer> layers;
};

Design Paw() {
    return {Engine::Color::Hex(0xF4A261),
            {{Ellipse({0.5f, 0.62f}, 0.17f, 0.14f), kCream},
             {Ellipse({0.29f, 0.45f}, 0.065f, 0.085f), kCream},
             {Ellipse({0.41f, 0.32f}, 0.065f, 0.09f), kCream},
             {Ellipse({0.59f, 0.32f}, 0.065f, 0.09f), kCream},
             {Ellipse({0.71f, 0.45f}, 0.065f, 0.085f), kCream}}};
}
Design Apple() {
    return {Engine::Color::Hex(0xE76F51),
            {{Union(Circle({0.41f, 0.56f}, 0.18f), Circle({0.59f, 0.56f}, 0.18f)), kCream},
             {Capsule({0.5f, 0.38f}, {0.53f, 0.24f}, 0.022f), kBark},
             {Ellipse({0.62f, 0.27f}, 0.08f, 0.04f), kLeaf}}};
}
Design Tree() {
    return {Engine::Color::Hex(0x2A9D8F),
            {{Box({0.5f, 0.74f}, 0.045f, 0.08f), kBark},
             {Polygon({{0.5f, 0.4f}, {0.74f, 0.7f}, {0.26f, 0.7f}}), kCream},
             {Polygon({{0.5f, 0.28f}, {0.69f, 0.54f}, {0.31f, 0.54f}}), kCream},
             {Polygon({{0.5f, 0.17f}, {0.64f, 0.38f}, {0.36f, 0.38f}}), kCream}}};
}
// Door and window are painted in the disc's own colour, so they look like openings though nothing
// is cut out. They must follow the walls in the list, and a new disc colour has to go through
// `blue` to reach them.
Design House() {
    const Engine::Color blue = Engine::Color::Hex(0x457B9D);
    return {blue,
            {{Box({0.5f, 0.6f}, 0.19f, 0.16f), kCream},
             {Polygon({{0.5f, 0.2f}, {0.78f, 0.46f}, {0.22f, 0.46f}}), kCream},
             {Box({0.5f, 0.68f}, 0.05f, 0.085f, 0.01f), blue},
             {Box({0.62f, 0.55f}, 0.035f, 0.035f), blue}}};
}
Design Ball() {
    const Shape ball = Circle({0.5f, 0.5f}, 0.27f);
    // Half a line's width, as `Box` takes half sizes; `Ring` takes the full thickness, hence the
    // doubling there. The straight lines reach 0.3 from the centre, past the ball's 0.27, so
    // cutting them with the ball is what ends them at its outline.
    const float line = 0.025f;
    return {Engine::Color::Hex(0x8E6CCF),
            {{ball, kAmber},
             {Intersect(ball, Box({0.5f, 0.5f}, line, 0.3f)), kInk},
             {Intersect(ball, Box({0.5f, 0.5f}, 0.3f, line)), kInk},
             {Intersect(ball, Ring({0.12f, 0.5f}, 0.27f, 2.0f * line)), kInk},
             {Intersect(ball, Ring({0.88f, 0.5f}, 0.27f, 2.0f * line)), kInk}}};
}
Design Fish() {
    return {Engine::Color::Hex(0x1D7FB8),
            {{Ellipse({0.45f, 0.5f}, 0.22f, 0.14f), kCream},
             {Polygon({{0.62f, 0.5f}, {0.8f, 0.36f}, {0.8f, 0.64f}}), kCream},
             {Circle({0.34f, 0.47f}, 0.03f), kInk}}};
}
Design StarIcon() {
    return {Engine::Color::Hex(0x3D405B),
            {{Star({0.5f, 0.52f}, 0.27f, 0.12f), kAmber},
             {Circle({0.75f, 0.26f}, 0.035f), kCream},
             {Circle({0.24f, 0.27f}, 0.025f), kCream}}};
}
Design Note() {
    // Half a stem's width. Each stem ends at the height of its head's centre, as 0.48 + 0.2 = 0.68
    // and 0.42 + 0.2 = 0.62, so the head hides the square end.
    const float stem = 0.022f;
    return {Engine::Color::Hex(0xE9C46A),
            {{Ellipse({0.36f, 0.68f}, 0.085f, 0.065f), kInk},
             {Ellipse({0.64f, 0.62f}, 0.085f, 0.065f), kInk},
             {Box({0.42f + stem * 0.5f, 0.48f}, stem, 0.2f), kInk},
             {Box({0.70f + stem * 0.5f, 0.42f}, stem, 0.2f), kInk},
             {Polygon({{0.42f, 0.25f}, {0.74f, 0.19f}, {0.74f, 0.28f}, {0.42f, 0.34f}}), kInk}}};
}
// The order of the layers matters beyond drawing, because `CalendarMonths` recolours them by
// index: 0 is the page, 1 the header, 2 to 7 the day cells row by row, 8 and 9 the two pegs. The
// last cell, index 7, is the marked one and takes the disc's red.
Design Calendar() {
    const Engine::Color red = Engine::Color::Hex(0xFF7B54);
    Design design{red, {{Box({0.5f, 0.53f}, 0.24f, 0.23f, 0.04f), kCream}, {Box({0.5f, 0.37f}, 0.24f, 0.07f, 0.0f), kInk}}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            design.layers.push_back({Box({0.37f + 0.13f * static_cast<float>(col), 0.55f + 0.12f * static_cast<float>(row)},
                                         0.04f, 0.035f, 0.01f),
                                     row == 1 && col == 2 ? red : Engine::Color::Hex(0xC9D3EA)});
        }
    }
    design.layers.push_back({Capsule({0.38f, 0.26f}, {0.38f, 0.33f}, 0.022f), kInk});
    design.layers.push_back({Capsule({0.62f, 0.26f}, {0.62f, 0.33f}, 0.022f), kInk});
    return design;
}

Design CalendarMonths() {
    Design design = Calendar();
    design.disc = Engine::Color::Hex(0x118AB2);
    design.layers[1].colour = Engine::Color::Hex(0x06D6A0);
    // Two weeks of marked days instead of the one.
    for (std::size_t i = 2; i < 8; ++i) design.layers[i].colour = Engine::Color::Hex(0xC9D3EA);
    design.layers[2].colour = Engine::Color::Hex(0xFFB703);
    design.layers[6].colour = Engine::Color::Hex(0xFFB703);
    return design;
}

// The themes' own drawings, in the order the categories screen lists them.
const Engine::Color kSilver = Engine::Color::Hex(0xC9D3EA);
const Engine::Color kCoral = Engine::Color::Hex(0xFF7B54);
const Engine::Color kRed = Engine::Color::Hex(0xE63946);
const Engine::Color kTeal = Engine::Color::Hex(0x2EC4B6);
const Engine::Color kWood = Engine::Color::Hex(0xD4A373);
const Engine::Color kDarkAmber = Engine::Color::Hex(0xC98A00);

// Mirrors a layer's shape about the icon's middle line.
Shape Mirrored(Shape s) {
    return [=](IconPoint p) { return s({1.0f - p.x, p.y}); };
}
// Adds two layers, the shape and its mirror image about x = 0.5, so a design describes its left
// half and a turn comes out reversed on the right. Both go on top of what was added earlier.
void AddBothSides(Design& design, const Shape& shape, Engine::Color colour) {
    design.layers.push_back({shape, colour});
    design.layers.push_back({Mirrored(shape), colour});
}

Design Bird() {
    // The tail comes first so that the body covers its inner end. The wing follows the body and is
    // turned about its own centre, which tilts it without moving it; the negative angle lifts its
    // right end.
    return {Engine::Color::Hex(0x577590),
            {{Polygon({{0.33f, 0.5f}, {0.13f, 0.4f}, {0.17f, 0.62f}, {0.34f, 0.64f}}), kCream},
             {Ellipse({0.47f, 0.57f}, 0.2f, 0.15f), kCream},
             {Circle({0.63f, 0.4f}, 0.11f), kCream},
             {Polygon({{0.72f, 0.35f}, {0.86f, 0.41f}, {0.72f, 0.46f}}), kAmber},
             {Turn(Ellipse({0.44f, 0.56f}, 0.13f, 0.065f), {0.44f, 0.56f}, -18.0f), kSilver},
             {Circle({0.66f, 0.38f}, 0.024f), kInk},
             {Capsule({0.44f, 0.71f}, {0.42f, 0.81f}, 0.016f), kAmber},
             {Capsule({0.53f, 0.71f}, {0.53f, 0.81f}, 0.016f), kAmber}}};
}
Design Butterfly() {
    Design design{Engine::Color::Hex(0x9D4EDD), {}};
    AddBothSides(design, Turn(Ellipse({0.34f, 0.37f}, 0.15f, 0.12f), {0.34f, 0.37f}, -25.0f), kCream);
    AddBothSides(design, Turn(Ellipse({0.37f, 0.63f}, 0.11f, 0.09f), {0.37f, 0.63f}, 25.0f), kCream);
    AddBothSides(design, Circle({0.32f, 0.36f}, 0.05f), kAmber);
    AddBothSides(design, Circle({0.37f, 0.64f}, 0.035f), kAmber);
    AddBothSides(design, Capsule({0.49f, 0.3f}, {0.41f, 0.17f}, 0.012f), kInk);
    AddBothSides(design, Circle({0.41f, 0.17f}, 0.025f), kInk);
    // Added last, the body covers the inner ends of the wings and the start of both feelers.
    design.layers.push_back({Capsule({0.5f, 0.3f}, {0.5f, 0.72f}, 0.035f), kInk});
    return design;
}
Design Carrot() {
    const Shape root = Union(Polygon({{0.36f, 0.36f}, {0.64f, 0.36f}, {0.5f, 0.85f}}), Ellipse({0.5f, 0.37f}, 0.14f, 0.07f));
    const Engine::Color line = Engine::Color::Hex(0xC85A00);
    // The outer leaves have their lower tip at 0.2 + 0.1 = 0.3, the very point they are turned
    // about, so they fan out from one spot. The root is drawn after them and covers where they
    // meet.
    return {Engine::Color::Hex(0x386641),
            {{Turn(Ellipse({0.5f, 0.2f}, 0.035f, 0.11f), {0.5f, 0.3f}, 0.0f), kLeaf},
             {Turn(Ellipse({0.5f, 0.2f}, 0.035f, 0.1f), {0.5f, 0.3f}, -28.0f), kLeaf},
             {Turn(Ellipse({0.5f, 0.2f}, 0.035f, 0.1f), {0.5f, 0.3f}, 28.0f), kLeaf},
             {root, Engine::Color::Hex(0xF77F00)},
             {Capsule({0.4f, 0.46f}, {0.47f, 0.46f}, 0.012f), line},
             {Capsule({0.53f, 0.56f}, {0.58f, 0.56f}, 0.012f), line},
             {Capsule({0.45f, 0.66f}, {0.5f, 0.66f}, 0.012f), line}}};
}
Design Flower() {
    Design design{Engine::Color::Hex(0xE56B6F),
                  {{Capsule({0.5f, 0.45f}, {0.5f, 0.84f}, 0.022f), kLeaf},
                   {Turn(Ellipse({0.62f, 0.72f}, 0.09f, 0.04f), {0.62f, 0.72f}, -30.0f), kLeaf}}};
    // Six petals 60 degrees apart, their centres 0.13 from the flower's middle and so 0.13 from
    // each other; at radius 0.085 neighbours overlap. They leave a gap reaching about 0.058 from
    // the middle, which the centre of radius 0.075 then covers.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.0471976f;
        design.layers.push_back({Circle({0.5f + 0.13f * std::cos(a), 0.4f + 0.13f * std::sin(a)}, 0.085f), kCream});
    }
    design.layers.push_back({Circle({0.5f, 0.4f}, 0.075f), kAmber});
    return design;
}
Design Hammer() {
    // The parts are laid out upright and turned by the same angle about this one point, so they
    // stay joined. A part added later needs the same turn.
    const IconPoint c{0.5f, 0.5f};
    return {Engine::Color::Hex(0x5C677D),
            {{Turn(Box({0.5f, 0.6f}, 0.04f, 0.25f, 0.03f), c, 40.0f), kWood},
             {Turn(Box({0.5f, 0.3f}, 0.17f, 0.065f, 0.02f), c, 40.0f), kCream},
             {Turn(Box({0.32f, 0.3f}, 0.03f, 0.085f, 0.015f), c, 40.0f), kCream}}};
}
Design Car() {
    const Engine::Color body = kAmber;
    return {Engine::Color::Hex(0x4361EE),
            {{Polygon({{0.3f, 0.52f}, {0.38f, 0.36f}, {0.62f, 0.36f}, {0.72f, 0.52f}}), body},
             {Box({0.5f, 0.58f}, 0.31f, 0.09f, 0.05f), body},
             {Polygon({{0.36f, 0.51f}, {0.41f, 0.41f}, {0.49f, 0.41f}, {0.49f, 0.51f}}), kSilver},
             {Polygon({{0.53f, 0.51f}, {0.53f, 0.41f}, {0.6f, 0.41f}, {0.66f, 0.51f}}), kSilver},
             {Circle({0.35f, 0.67f}, 0.075f), kInk},
             {Circle({0.65f, 0.67f}, 0.075f), kInk},
             {Circle({0.35f, 0.67f}, 0.03f), kSilver},
             {Circle({0.65f, 0.67f}, 0.03f), kSilver}}};
}
Design Sailboat() {
    return {Engine::Color::Hex(0x264653),
            {{Box({0.5f, 0.42f}, 0.016f, 0.24f), kCream},
             {Polygon({{0.54f, 0.2f}, {0.54f, 0.6f}, {0.77f, 0.6f}}), kCream},
             {Polygon({{0.46f, 0.28f}, {0.46f, 0.6f}, {0.28f, 0.6f}}), kCream},
             {Polygon({{0.2f, 0.65f}, {0.8f, 0.65f}, {0.68f, 0.78f}, {0.32f, 0.78f}}), kCoral}}};
}
Design Shirt() {
    // One outline of 13 corners, symmetric about x = 0.5: each corner but the neckline's lowest
    // has a twin whose x adds up to 1 with its own, such as 0.37 and 0.63. Moving one means moving
    // the other.
    return {Engine::Color::Hex(0xD1495B),
            {{Polygon({{0.37f, 0.24f}, {0.44f, 0.24f}, {0.5f, 0.31f}, {0.56f, 0.24f}, {0.63f, 0.24f}, {0.83f, 0.38f},
                       {0.75f, 0.5f}, {0.67f, 0.45f}, {0.67f, 0.79f}, {0.33f, 0.79f}, {0.33f, 0.45f}, {0.25f, 0.5f},
                       {0.17f, 0.38f}}),
              kCream}}};
}
Design Hand() {
    Design design{Engine::Color::Hex(0x6D597A),
                  {{Box({0.51f, 0.63f}, 0.14f, 0.15f, 0.07f), kCream},
                   {Capsule({0.39f, 0.66f}, {0.26f, 0.49f}, 0.038f), kCream}}};
    const float tips[] = {0.3f, 0.22f, 0.24f, 0.31f};
    for (int i = 0; i < 4; ++i) {
        // Fingers stand 0.067 apart and are 0.062 wide, which leaves a slit of 0.005 between them.
        // `tips` holds the centre of the rounded end, so a finger reaches 0.031 higher than its
        // value.
        const float x = 0.41f + 0.067f * static_cast<float>(i);
        design.layers.push_back({Capsule({x, 0.55f}, {x, tips[i]}, 0.031f), kCream});
    }
    return design;
}
Design SunAndCloud() {
    Design design{Engine::Color::Hex(0x4EA8DE), {{Circle({0.6f, 0.38f}, 0.13f), kAmber}}};
    // Eight rays 45 degrees apart, running from 0.18 to 0.24 from the sun's centre. With the sun's
    // radius at 0.13 and the rays' rounding at 0.018, a ring of about 0.032 stays free between
    // them.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.78539816f;
        design.layers.push_back({Capsule({0.6f + 0.18f * std::cos(a), 0.38f + 0.18f * std::sin(a)},
                                         {0.6f + 0.24f * std::cos(a), 0.38f + 0.24f * std::sin(a)}, 0.018f),
                                 kAmber});
    }
    // Comes after the sun and its rays so that it covers part of them. The rounded box fills in
    // below the three circles and gives the cloud a level base.
    design.layers.push_back({Union(Union(Circle({0.36f, 0.6f}, 0.1f), Circle({0.5f, 0.53f}, 0.13f)),
                                   Union(Circle({0.64f, 0.61f}, 0.09f), Box({0.5f, 0.65f}, 0.2f, 0.06f, 0.06f))),
                             kCream});
    return design;
}
Design Armchair() {
    return {Engine::Color::Hex(0x9C6644),
            {{Box({0.31f, 0.78f}, 0.022f, 0.05f), kInk},
             {Box({0.69f, 0.78f}, 0.022f, 0.05f), kInk},
             {Box({0.5f, 0.42f}, 0.17f, 0.17f, 0.06f), kAmber},
             {Box({0.5f, 0.64f}, 0.2f, 0.07f, 0.03f), kAmber},
             {Box({0.26f, 0.58f}, 0.07f, 0.15f, 0.06f), kCream},
             {Box({0.74f, 0.58f}, 0.07f, 0.15f, 0.06f), kCream}}};
}
Design Briefcase() {
    const Engine::Color disc = Engine::Color::Hex(0x495057);
    return {disc,
            {{Intersect(Ring({0.5f, 0.33f}, 0.085f, 0.04f), Box({0.5f, 0.3f}, 0.13f, 0.07f)), kWood},
             {Box({0.5f, 0.57f}, 0.26f, 0.19f, 0.04f), kWood},
             {Box({0.5f, 0.5f}, 0.26f, 0.014f), Engine::Color::Hex(0x9C6644)},
             {Box({0.5f, 0.5f}, 0.045f, 0.04f, 0.012f), kAmber}}};
}
Design Flag() {
    std::vector<IconPoint> cloth;
    for (int i = 0; i <= 8; ++i) {
        const float x = 0.33f + 0.055f * static_cast<float>(i);
        cloth.push_back({x, 0.24f + 0.03f * std::sin(static_cast<float>(i) * 0.8f)});
    }
    // The lower edge is walked from right to left so that the outline goes round once without
    // crossing itself. Both edges use the same sine, which keeps the cloth 0.28 high all along the
    // wave.
    for (int i = 8; i >= 0; --i) {
        const float x = 0.33f + 0.055f * static_cast<float>(i);
        cloth.push_back({x, 0.52f + 0.03f * std::sin(static_cast<float>(i) * 0.8f)});
    }
    return {Engine::Color::Hex(0x1B4965),
            {{Polygon(std::move(cloth)), kRed},
             {Star({0.53f, 0.385f}, 0.075f, 0.032f), kCream},
             {Capsule({0.3f, 0.2f}, {0.3f, 0.82f}, 0.022f), kCream}}};
}
Design Glass() {
    const Shape glass = Polygon({{0.33f, 0.3f}, {0.67f, 0.3f}, {0.62f, 0.79f}, {0.38f, 0.79f}});
    // The order makes the glass see-through: the straw comes first and shows through the glass's
    // alpha of 0.55. The drink is opaque and begins at 0.64 - 0.17 = 0.47, so it hides the straw's
    // lower end at 0.5.
    return {Engine::Color::Hex(0xE07A5F),
            {{Capsule({0.56f, 0.5f}, {0.63f, 0.2f}, 0.02f), kRed},
             {Capsule({0.63f, 0.2f}, {0.74f, 0.16f}, 0.02f), kRed},
             {glass, Engine::Color::Hex(0xFFF4DC, 0.55f)},
             {Intersect(glass, Box({0.5f, 0.64f}, 0.3f, 0.17f)), kAmber},
             {Circle({0.45f, 0.6f}, 0.022f), kCream},
             {Circle({0.53f, 0.7f}, 0.016f), kCream}}};
}
Design Bowl() {
    Design design{Engine::Color::Hex(0x4A7C59),
                  {{Intersect(Ellipse({0.5f, 0.53f}, 0.24f, 0.1f), Box({0.5f, 0.45f}, 0.3f, 0.08f)), kAmber},
                   {Intersect(Circle({0.5f, 0.5f}, 0.28f), Box({0.5f, 0.66f}, 0.3f, 0.14f)), kCream},
                   {Box({0.5f, 0.79f}, 0.1f, 0.03f, 0.01f), kCream}}};
    for (int i = 0; i < 3; ++i) {
        const float x = 0.4f + 0.1f * static_cast<float>(i);
        // The steam is built lying down and then stood upright by a quarter turn about (x, 0.3).
        // What ran from x - 0.16 to x + 0.02 now runs from height 0.14 to 0.32.
        design.layers.push_back({Turn(Wave(x - 0.16f, x + 0.02f, 0.3f, 0.018f, 0.12f, 0.022f), {x, 0.3f}, 90.0f), kCream});
    }
    return design;
}
Design Cupcake() {
    const Shape wrapper = Polygon({{0.3f, 0.54f}, {0.7f, 0.54f}, {0.63f, 0.8f}, {0.37f, 0.8f}});
    Design design{Engine::Color::Hex(0xB5838D), {{wrapper, kAmber}}};
    for (int i = 0; i < 3; ++i) {
        const float x = 0.42f + 0.08f * static_cast<float>(i);
        // The pleats lean outwards at the top like the wrapper's sides: for x = 0.42 the upper end
        // lies at 0.42 - 0.08 * 0.35 = 0.392, while the middle one stays upright. Cutting them
        // with the wrapper trims their round ends.
        design.layers.push_back({Intersect(wrapper, Capsule({x + (x - 0.5f) * 0.35f, 0.55f}, {x, 0.8f}, 0.012f)), kDarkAmber});
    }
    design.layers.push_back({Union(Union(Circle({0.36f, 0.5f}, 0.085f), Circle({0.64f, 0.5f}, 0.085f)),
                                   Union(Circle({0.5f, 0.44f}, 0.13f), Circle({0.5f, 0.32f}, 0.08f))),
                             kCream});
    // The stalk goes in before the cherry, which then hides its lower end.
    design.layers.push_back({Capsule({0.5f, 0.22f}, {0.56f, 0.13f}, 0.012f), kBark});
    design.layers.push_back({Circle({0.5f, 0.22f}, 0.05f), kRed});
    return design;
}
Design Candy() {
    const IconPoint c{0.5f, 0.5f};
    const Shape sweet = Ellipse(c, 0.16f, 0.12f);
    Design design{Engine::Color::Hex(0xF28482), {}};
    // Tilts each part about the sweet's centre, so the parts below are described as if the sweet
    // lay level. Angles add up: the stripes, already turned by 20 degrees, end at -10.
    auto add = [&](const Shape& s, Engine::Color colour) { design.layers.push_back({Turn(s, c, -30.0f), colour}); };
    add(Polygon({{0.37f, 0.5f}, {0.17f, 0.36f}, {0.2f, 0.5f}, {0.17f, 0.64f}}), kCream);
    add(Polygon({{0.63f, 0.5f}, {0.83f, 0.36f}, {0.8f, 0.5f}, {0.83f, 0.64f}}), kCream);
    add(sweet, kCream);
    add(Intersect(sweet, Turn(Box({0.45f, 0.5f}, 0.025f, 0.2f), {0.45f, 0.5f}, 20.0f)), kRed);
    add(Intersect(sweet, Turn(Box({0.56f, 0.5f}, 0.025f, 0.2f), {0.56f, 0.5f}, 20.0f)), kRed);
    return design;
}
Design Parcel() {
    const Engine::Color side = Engine::Color::Hex(0xB5835A);
    // The two cream pieces form one strip of tape: the slanted one ends on the front edge at x
    // 0.44 to 0.5, height 0.42, just where the upright box at 0.47 with half width 0.03 begins.
    // Changing one calls for changing the other.
    return {Engine::Color::Hex(0x52796F),
            {{Polygon({{0.24f, 0.42f}, {0.34f, 0.28f}, {0.8f, 0.28f}, {0.7f, 0.42f}}), Engine::Color::Hex(0xE6C79C)},
             {Polygon({{0.7f, 0.42f}, {0.8f, 0.28f}, {0.8f, 0.64f}, {0.7f, 0.78f}}), side},
             {Box({0.47f, 0.6f}, 0.23f, 0.18f), kWood},
             {Polygon({{0.44f, 0.42f}, {0.54f, 0.28f}, {0.6f, 0.28f}, {0.5f, 0.42f}}), kCream},
             {Box({0.47f, 0.52f}, 0.03f, 0.1f), kCream}}};
}
Design Pan() {
    return {Engine::Color::Hex(0x0F7173),
            {{Capsule({0.58f, 0.44f}, {0.82f, 0.22f}, 0.035f), kInk},
             {Circle({0.42f, 0.56f}, 0.22f), kInk},
             {Circle({0.42f, 0.56f}, 0.185f), Engine::Color::Hex(0x3A3F4A)},
             {Union(Union(Circle({0.38f, 0.58f}, 0.09f), Circle({0.47f, 0.52f}, 0.08f)), Circle({0.45f, 0.63f}, 0.07f)), kCream},
             {Circle({0.42f, 0.57f}, 0.045f), kAmber}}};
}
Design Gem() {
    return {Engine::Color::Hex(0x5A189A),
            {{Polygon({{0.26f, 0.4f}, {0.38f, 0.26f}, {0.62f, 0.26f}, {0.74f, 0.4f}}), kCream},
             {Polygon({{0.26f, 0.4f}, {0.74f, 0.4f}, {0.5f, 0.78f}}), Engine::Color::Hex(0x9BE7FF)},
             {Polygon({{0.41f, 0.4f}, {0.59f, 0.4f}, {0.5f, 0.78f}}), Engine::Color::Hex(0xC7F2FF)},
             {Polygon({{0.41f, 0.4f}, {0.47f, 0.26f}, {0.53f, 0.26f}, {0.59f, 0.4f}}), Engine::Color::Hex(0xFFFBF0)}}};
}
Design Bars() {
    auto bar = [](float x, float y) {
        return Polygon({{x - 0.16f, y + 0.08f}, {x + 0.16f, y + 0.08f}, {x + 0.115f, y - 0.08f}, {x - 0.115f, y - 0.08f}});
    };
    // A lighter panel in the upper part of a bar. Its sides slant with the bar's and keep about
    // 0.03 away from them at both of its edges.
    auto top = [](float x, float y) {
        return Polygon({{x - 0.1f, y - 0.025f}, {x + 0.1f, y - 0.025f}, {x + 0.085f, y - 0.08f}, {x - 0.085f, y - 0.08f}});
    };
    return {Engine::Color::Hex(0x6C757D),
            {{bar(0.33f, 0.65f), kAmber},
             {top(0.33f, 0.65f), Engine::Color::Hex(0xFFD166)},
             {bar(0.67f, 0.65f), kAmber},
             {top(0.67f, 0.65f), Engine::Color::Hex(0xFFD166)},
             {bar(0.5f, 0.47f), kSilver},
             {top(0.5f, 0.47f), Engine::Color::Hex(0xF1F4FA)}}};
}
Design Palette() {
    // A real hole, unlike the openings in `House`: the board has no coverage there, so the disc
    // beneath shows whatever its colour.
    const Shape board = Subtract(Ellipse({0.5f, 0.52f}, 0.29f, 0.23f), Circle({0.61f, 0.65f}, 0.05f));
    return {Engine::Color::Hex(0x5E548E),
            {{board, kCream},
             {Circle({0.33f, 0.5f}, 0.05f), kRed},
             {Circle({0.42f, 0.37f}, 0.05f), kAmber},
             {Circle({0.57f, 0.36f}, 0.05f), kTeal},
             {Circle({0.69f, 0.46f}, 0.05f), Engine::Color::Hex(0x457B9D)},
             {Circle({0.42f, 0.63f}, 0.05f), kLeaf}}};
}
Design Shapes() {
    return {Engine::Color::Hex(0x277DA1),
            {{Polygon({{0.33f, 0.22f}, {0.49f, 0.5f}, {0.17f, 0.5f}}), kAmber},
             {Box({0.66f, 0.36f}, 0.12f, 0.12f, 0.01f), kCream},
             {Circle({0.5f, 0.67f}, 0.13f), kTeal}}};
}
Design Family() {
    // Body measures follow the head's radius. The ellipse is cut by the box from 1.2 to 4.8 head
    // radii below the head's centre, which leaves a thin gap as a neck and a flat lower edge; for
    // a head of 0.075 at height 0.33 that edge lies at 0.69.
    auto person = [](float x, float headY, float head, float width) {
        return Union(Circle({x, headY}, head), Intersect(Ellipse({x, headY + head * 4.0f}, width, head * 2.9f),
                                                          Box({x, headY + head * 3.0f}, width, head * 1.8f)));
    };
    const Engine::Color disc = Engine::Color::Hex(0xF9844A);
    const Shape child = person(0.5f, 0.44f, 0.06f, 0.09f);
    // The child stands in front: a rim of the disc's colour parts it from the grown-ups.
    return {disc,
            {{person(0.3f, 0.33f, 0.075f, 0.12f), kCream},
             {person(0.7f, 0.33f, 0.075f, 0.12f), kCream},
             {[child](IconPoint p) { return child(p) - 0.022f; }, disc},
             {child, kAmber}}};
}
Design Mountains() {
    // The snow below is each mountain cut by a box: it reaches down to 0.4 + 0.07 = 0.47 here and
    // to 0.33 + 0.08 = 0.41 on the front one. The front mountain comes after the back one's snow,
    // so it covers that too.
    const Shape back = Polygon({{0.42f, 0.74f}, {0.65f, 0.38f}, {0.88f, 0.74f}});
    const Shape front = Polygon({{0.13f, 0.74f}, {0.41f, 0.28f}, {0.69f, 0.74f}});
    return {Engine::Color::Hex(0x6C8EAD),
            {{Circle({0.72f, 0.27f}, 0.06f), kAmber},
             {back, Engine::Color::Hex(0xA9B8D6)},
             {Intersect(back, Box({0.65f, 0.4f}, 0.3f, 0.07f)), kCream},
             {front, kSilver},
             {Intersect(front, Box({0.41f, 0.33f}, 0.3f, 0.08f)), kCream}}};
}
Design Waves() {
    Design design{Engine::Color::Hex(0x0096C7), {}};
    for (int i = 0; i < 3; ++i) {
        const float y = 0.36f + 0.14f * static_cast<float>(i);
        // The middle wave is longer because the disc is widest at that height.
        const float half = i == 1 ? 0.29f : 0.25f;
        design.layers.push_back({Wave(0.5f - half, 0.5f + half, y, 0.035f, 0.19f, 0.045f), kCream});
    }
    return design;
}
Design Door() {
    return {Engine::Color::Hex(0x2A9D8F),
            {{Box({0.5f, 0.54f}, 0.19f, 0.3f, 0.02f), kCream},
             {Box({0.5f, 0.57f}, 0.14f, 0.27f, 0.015f), kWood},
             {Box({0.5f, 0.44f}, 0.09f, 0.09f, 0.015f), Engine::Color::Hex(0xC08A5A)},
             {Box({0.5f, 0.7f}, 0.09f, 0.09f, 0.015f), Engine::Color::Hex(0xC08A5A)},
             {Circle({0.6f, 0.58f}, 0.025f), kAmber}}};
}
Design Spool() {
    const Shape thread = Box({0.5f, 0.51f}, 0.14f, 0.19f);
    Design design{Engine::Color::Hex(0xC1666B), {{thread, kTeal}}};
    for (int i = 0; i < 4; ++i) {
        const float y = 0.39f + 0.08f * static_cast<float>(i);
        // A line's ends lie exactly on the thread's sides at 0.36 and 0.64, so the cut removes
        // their rounding. Each drops by 0.04 on its way across, which makes it look wound.
        design.layers.push_back({Intersect(thread, Capsule({0.36f, y}, {0.64f, y + 0.04f}, 0.009f)),
                                 Engine::Color::Hex(0x1B998B)});
    }
    design.layers.push_back({Box({0.5f, 0.3f}, 0.19f, 0.035f, 0.015f), kWood});
    design.layers.push_back({Box({0.5f, 0.72f}, 0.19f, 0.035f, 0.015f), kWood});
    design.layers.push_back({Capsule({0.66f, 0.78f}, {0.82f, 0.3f}, 0.014f), kSilver});
    return design;
}
Design Turtle() {
    const Shape shell = Ellipse({0.5f, 0.53f}, 0.2f, 0.24f);
    Design design{Engine::Color::Hex(0x4D908E),
                  {{Circle({0.5f, 0.22f}, 0.075f), kCream},
                   {Polygon({{0.45f, 0.74f}, {0.55f, 0.74f}, {0.5f, 0.86f}}), kCream}}};
    AddBothSides(design, Turn(Ellipse({0.32f, 0.38f}, 0.08f, 0.05f), {0.32f, 0.38f}, -35.0f), kCream);
    AddBothSides(design, Turn(Ellipse({0.32f, 0.7f}, 0.08f, 0.05f), {0.32f, 0.7f}, 35.0f), kCream);
    // Added after head, tail and legs so that it covers their inner ends, and before the pattern
    // that lies on it.
    design.layers.push_back({shell, kLeaf});
    std::vector<IconPoint> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.0471976f;
        hexagon.push_back({0.5f + 0.085f * std::cos(a), 0.53f + 0.085f * std::sin(a)});
    }
    design.layers.push_back({Polygon(std::move(hexagon)), Engine::Color::Hex(0x4F9D5D)});
    design.layers.push_back({Outline(Ellipse({0.5f, 0.53f}, 0.155f, 0.195f), 0.02f), Engine::Color::Hex(0x4F9D5D)});
    return design;
}
Design Dog() {
    const Engine::Color ear = Engine::Color::Hex(0x5C3A1E);
    Design design{Engine::Color::Hex(0xA0522D), {}};
    // The ear is turned about a point in its upper part, not its centre, so its lower end swings
    // outwards by 18 degrees; the mirrored copy swings the other way. The face follows and covers
    // the inner edges.
    AddBothSides(design, Turn(Ellipse({0.29f, 0.47f}, 0.075f, 0.17f), {0.29f, 0.35f}, 18.0f), ear);
    design.layers.push_back({Ellipse({0.5f, 0.52f}, 0.19f, 0.21f), kCream});
    AddBothSides(design, Circle({0.43f, 0.47f}, 0.026f), kInk);
    design.layers.push_back({Ellipse({0.5f, 0.7f}, 0.03f, 0.04f), kCoral});
    design.layers.push_back({Capsule({0.5f, 0.6f}, {0.5f, 0.67f}, 0.01f), kInk});
    design.layers.push_back({Capsule({0.44f, 0.67f}, {0.56f, 0.67f}, 0.01f), kInk});
    // The nose is last because it covers the upper end of the line down to the mouth.
    design.layers.push_back({Ellipse({0.5f, 0.59f}, 0.05f, 0.035f), kInk});
    return design;
}
Design RingWithStone() {
    return {Engine::Color::Hex(0xB5179E),
            {{Ring({0.5f, 0.62f}, 0.18f, 0.055f), kAmber},
             {Box({0.5f, 0.45f}, 0.05f, 0.03f, 0.01f), kAmber},
             {Polygon({{0.38f, 0.34f}, {0.44f, 0.26f}, {0.56f, 0.26f}, {0.62f, 0.34f}, {0.5f, 0.46f}}), Engine::Color::Hex(0xC7F2FF)},
             {Polygon({{0.38f, 0.34f}, {0.44f, 0.26f}, {0.56f, 0.26f}, {0.62f, 0.34f}}), kCream}}};
}
Design Smile() {
    // The mouth is a full ring cut by a box that starts at 0.64 - 0.1 = 0.54, just below the
    // face's centre, so its lower arc remains.
    return {Engine::Color::Hex(0x7B2CBF),
            {{Circle({0.5f, 0.5f}, 0.28f), kAmber},
             {Ellipse({0.41f, 0.42f}, 0.03f, 0.05f), kInk},
             {Ellipse({0.59f, 0.42f}, 0.03f, 0.05f), kInk},
             {Intersect(Ring({0.5f, 0.5f}, 0.16f, 0.04f), Box({0.5f, 0.64f}, 0.2f, 0.1f)), kInk}}};
}
Design Coins() {
    Design design{Engine::Color::Hex(0x2D6A4F), {}};
    for (int i = 0; i < 4; ++i) {
        // Coins are stacked from the bottom up, 0.075 apart though 0.08 high, so each overlaps the
        // one before by 0.005. Dark and light boxes share their upper edge at y - 0.04, while the
        // light one ends 0.024 sooner and leaves a dark rim below.
        const float y = 0.74f - 0.075f * static_cast<float>(i);
        design.layers.push_back({Box({0.38f, y}, 0.16f, 0.04f, 0.035f), kDarkAmber});
        design.layers.push_back({Box({0.38f, y - 0.012f}, 0.16f, 0.028f, 0.028f), kAmber});
    }
    design.layers.push_back({Circle({0.65f, 0.45f}, 0.15f), kDarkAmber});
    design.layers.push_back({Circle({0.65f, 0.45f}, 0.13f), kAmber});
    design.layers.push_back({Ring({0.65f, 0.45f}, 0.09f, 0.018f), kDarkAmber});
    return design;
}
Design Flask() {
    const Shape flask = Union(Polygon({{0.44f, 0.24f}, {0.56f, 0.24f}, {0.56f, 0.42f}, {0.74f, 0.74f}, {0.7f, 0.79f},
                                       {0.3f, 0.79f}, {0.26f, 0.74f}, {0.44f, 0.42f}}),
                              Box({0.5f, 0.23f}, 0.085f, 0.025f, 0.012f));
    return {Engine::Color::Hex(0x5F0F40),
            {{flask, kCream},
             {Intersect(flask, Box({0.5f, 0.7f}, 0.3f, 0.12f)), kTeal},
             {Circle({0.44f, 0.68f}, 0.025f), kCream},
             {Circle({0.56f, 0.72f}, 0.018f), kCream},
             {Circle({0.5f, 0.5f}, 0.016f), kTeal},
             {Circle({0.54f, 0.4f}, 0.012f), kTeal}}};
}
Design Atom() {
    const IconPoint c{0.5f, 0.5f};
    Design design{Engine::Color::Hex(0x14213D), {}};
    for (int i = 0; i < 3; ++i) {
        // Three turns of 0, 60 and 120 degrees are enough, as half a turn brings an ellipse back
        // onto itself. The ellipse's distance grows more slowly along its long axis, so an orbit
        // is 0.024 wide at its flat sides but about 0.065 at its tips.
        design.layers.push_back({Turn(Outline(Ellipse(c, 0.3f, 0.11f), 0.024f), c, 60.0f * static_cast<float>(i)), kCream});
    }
    design.layers.push_back({Circle(c, 0.06f), kAmber});
    design.layers.push_back({Circle({0.8f, 0.5f}, 0.03f), kTeal});
    return design;
}
Design Die() {
    const IconPoint c{0.5f, 0.5f};
    Design design{Engine::Color::Hex(0xD62828), {{Turn(Box(c, 0.22f, 0.22f, 0.06f), c, 12.0f), kCream}}};
    const IconPoint pips[] = {{0.5f, 0.5f}, {0.39f, 0.39f}, {0.61f, 0.61f}, {0.61f, 0.39f}, {0.39f, 0.61f}};
    // Pips turn about the die's centre, not their own, so they move with the tilted face; turning
    // a circle about its own centre would change nothing.
    for (const IconPoint& pip : pips) design.layers.push_back({Turn(Circle(pip, 0.04f), c, 12.0f), kInk});
    return design;
}
Design Teddy() {
    const Engine::Color fur = Engine::Color::Hex(0xC68B59);
    Design design{Engine::Color::Hex(0x43AA8B), {}};
    AddBothSides(design, Circle({0.31f, 0.3f}, 0.09f), fur);
    AddBothSides(design, Circle({0.31f, 0.3f}, 0.045f), kWood);
    design.layers.push_back({Circle({0.5f, 0.52f}, 0.23f), fur});
    design.layers.push_back({Ellipse({0.5f, 0.61f}, 0.1f, 0.08f), kCream});
    AddBothSides(design, Circle({0.42f, 0.46f}, 0.026f), kInk);
    design.layers.push_back({Ellipse({0.5f, 0.58f}, 0.04f, 0.03f), kInk});
    design.layers.push_back({Capsule({0.5f, 0.6f}, {0.5f, 0.65f}, 0.01f), kInk});
    return design;
}
Design Chili() {
    std::vector<IconPoint> curve;
    for (int i = 0; i <= 12; ++i) {
        // The points lie on an arc of radius 0.4 about (0.24, 0.2), from 15 to 87 degrees in steps
        // of 6. It starts at the upper right, where the cap sits, so the first and larger
        // half-width falls there.
        const float a = (15.0f + 6.0f * static_cast<float>(i)) * 0.017453293f;
        curve.push_back({0.24f + 0.4f * std::cos(a), 0.2f + 0.4f * std::sin(a)});
    }
    return {Engine::Color::Hex(0x606C38),
            {{Tapered(curve, 0.1f, 0.025f), kRed},
             {Box({0.655f, 0.28f}, 0.06f, 0.03f, 0.02f), kLeaf},
             {Capsule({0.66f, 0.26f}, {0.7f, 0.16f}, 0.018f), kLeaf}}};
}
Design Crab() {
    Design design{Engine::Color::Hex(0x2A6F97), {}};
    for (int i = 0; i < 3; ++i) {
        const float y = 0.6f + 0.06f * static_cast<float>(i);
        AddBothSides(design, Capsule({0.38f, y}, {0.2f, y + 0.08f}, 0.018f), kCoral);
    }
    AddBothSides(design, Capsule({0.36f, 0.53f}, {0.27f, 0.42f}, 0.03f), kCoral);
    // The wedge taken out of the circle has its point near the middle and opens upwards, which
    // leaves two pincers.
    AddBothSides(design, Subtract(Circle({0.26f, 0.34f}, 0.09f), Polygon({{0.26f, 0.36f}, {0.2f, 0.2f}, {0.34f, 0.22f}})), kCoral);
    AddBothSides(design, Capsule({0.45f, 0.5f}, {0.43f, 0.38f}, 0.014f), kCoral);
    AddBothSides(design, Circle({0.43f, 0.37f}, 0.032f), kCream);
    AddBothSides(design, Circle({0.43f, 0.37f}, 0.015f), kInk);
    design.layers.push_back({Ellipse({0.5f, 0.6f}, 0.2f, 0.13f), kCoral});
    return design;
}

Design DesignFor(std::string_view name) {
    // Pairs a name with a function, so a lookup builds just the design asked for. The count must
    // match the entries: too few entries would leave pairs with an empty name and a null function,
    // and an empty `name` would then match and call it.
    static const std::array<std::pair<std::string_view, Design (*)()>, 48> kDesigns{{
        {"animals", Paw},       {"birds", Bird},          {"fish", Fish},         {"insects", Butterfly},
        {"fruit", Apple},       {"vegetables", Carrot},   {"trees", Tree},        {"flowers", Flower},
        {"tools", Hammer},      {"music", Note},          {"vehicles", Car},      {"boats", Sailboat},
        {"clothing", Shirt},    {"body", Hand},           {"weather", SunAndCloud}, {"furniture", Armchair},
        {"jobs", Briefcase},    {"buildings", House},     {"countries", Flag},    {"sports", Ball},
        {"drinks", Glass},      {"dishes", Bowl},         {"baking", Cupcake},    {"sweets", Candy},
        {"containers", Parcel}, {"kitchen", Pan},         {"gems", Gem},          {"metals", Bars},
        {"colours", Palette},   {"shapes", Shapes},       {"family", Family},     {"landscape", Mountains},
        {"waters", Waves},      {"rooms", Door},          {"fabrics", Spool},     {"reptiles", Turtle},
        {"dogs", Dog},          {"calendar", CalendarMonths}, {"jewels", RingWithStone}, {"space", StarIcon},
        {"feelings", Smile},    {"money", Coins},         {"science", Flask},     {"elements", Atom},
        {"games", Die},         {"toys", Teddy},          {"spices", Chili},      {"sealife", Crab},
    }};
    for (const auto& [design, make] : kDesigns) {
        if (design == name) return make();
    }
    if (name == "daily") return Calendar();
    // A name that matches nothing still gives a picture: a plain grey disc with no layers.
    return {Engine::Color::Hex(0x8892A6), {}};
}

// Premultiplied "over" of one layer's coverage onto a pixel.
void Blend(float* out, const Engine::Color& colour, float cover) {
    // Colours in `out` are already multiplied by their alpha. Over an opaque red of 0.2, a red of
    // 1.0 at cover 0.55 gives 0.55 + 0.2 * 0.45 = 0.64 and the alpha stays 1. The order of calls
    // is therefore the order of the layers.
    out[0] = colour.r * cover + out[0] * (1.0f - cover);
    out[1] = colour.g * cover + out[1] * (1.0f - cover);
    out[2] = colour.b * cover + out[2] * (1.0f - cover);
    out[3] = cover + out[3] * (1.0f - cover);
}

// The rows of the picture being painted: from `y`, as many as one square is high, premultiplied.
struct Band {
    int y = 0;
    std::vector<float> rgba;
};

// Covers the square of `size` pixels at (x0, y0) with one layer. The distances never overstate how far
// a shape is, so one reading at the square's centre tells when all of it lies outside the shape (nothing
// to paint) or deep inside (fully covered); only squares across the outline are split, down to pixels,
// whose cover is their distance to the outline, one pixel wide.
void Cover(const Layer& layer, Band& band, int n, int x0, int y0, int size) {
    // When the picture's size is not a multiple of the starting square, some squares begin past
    // its right or lower edge, where the band has no pixels to write to.
    if (x0 >= n || y0 >= n) return;
    const float half = static_cast<float>(size) * 0.5f;
    const float d = layer.shape({(static_cast<float>(x0) + half) / static_cast<float>(n),
                                 (static_cast<float>(y0) + half) / static_cast<float>(n)});
    // Half the square's diagonal, 0.7072 of its side, plus one pixel that takes in the soft edge,
    // all in icon units. A square of 8 in a picture of 192 gives (5.66 + 1) / 192, about 0.035:
    // farther outside than that, no pixel of it can be touched.
    const float margin = (static_cast<float>(size) * 0.7072f + 1.0f) / static_cast<float>(n);
    if (d > margin) return;
    if (size == 1 || d < -margin) {
        // For a single pixel the distance is turned into pixels: on the outline the cover is 0.5,
        // half a pixel inside it is 1 and half a pixel outside 0. Larger squares arrive here only
        // when they lie deep inside.
        const float inside = size == 1 ? std::clamp(0.5f - d * static_cast<float>(n), 0.0f, 1.0f) : 1.0f;
        const float cover = inside * layer.colour.a;
        // Written as a negation so that a cover that is not a number is dropped as well.
        if (!(cover > 0.0f)) return;
        for (int y = y0; y < std::min(y0 + size, n); ++y) {
            for (int x = x0; x < std::min(x0 + size, n); ++x) {
                // Rows are counted from the band's first row, because the buffer holds that band
                // and not the whole picture; the loop's limit at `n` matches a last band that is
                // cut short.
                Blend(&band.rgba[(static_cast<std::size_t>(y - band.y) * n + x) * 4], layer.colour, cover);
            }
        }
        return;
    }
    // Halves must fit exactly. A size of 5 would step to 0, 2 and 4 in squares of 2, and the last
    // would spill over into the neighbouring square and blend its pixels twice.
    const int step = size / 2;
    for (int y = y0; y < y0 + size; y += step) {
        for (int x = x0; x < x0 + size; x += step) Cover(layer, band, n, x, y, step);
    }
}

// `n` pixels on a side, still 128 canvas units. `block` is where the squares start: a power of two, so
// that halving ends at single pixels; 1 reads every pixel.
std::vector<std::uint8_t> PaintDesign(const Design& design, int n, int block) {
    std::vector<Layer> layers;
    // The disc goes in as an ordinary layer beneath all others, and its radius of 0.48 leaves a
    // margin of 0.02 for its soft edge.
    layers.push_back({Circle({0.5f, 0.5f}, 0.48f), design.disc});
    layers.insert(layers.end(), design.layers.begin(), design.layers.end());
    // To the nearest byte: the values are never negative, so adding a half and cutting rounds them
    // (lround took a third of the painting).
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * n * 4);
    // A band of rows at a time, the layers in order within it: each pixel sees them as drawn one over
    // the other, and the working floats are a band's, not the whole picture's (a sixth of it at 192 px).
    Band band;
    // `block` must be at least 1, since 0 would never move on.
    for (band.y = 0; band.y < n; band.y += block) {
        // The last band may be shorter: 100 rows in blocks of 16 leave 4 for the band at 96.
        const int rows = std::min(block, n - band.y);
        // Clears the band to transparent, so nothing of the previous one shines through, and sets
        // its size, which the copying loop below uses as its limit.
        band.rgba.assign(static_cast<std::size_t>(rows) * n * 4, 0.0f);
        for (const Layer& layer : layers) {
            for (int bx = 0; bx < n; bx += block) Cover(layer, band, n, bx, band.y, block);
        }
        std::uint8_t* out = &bytes[static_cast<std::size_t>(band.y) * n * 4];
        for (std::size_t i = 0; i < band.rgba.size(); i += 4) {
            const float a = band.rgba[i + 3];
            // Divides the alpha back out, as the bytes hold plain colours: a red of 0.8 at half
            // cover is stored as 0.4 and comes out as 0.8 again. Pixels without cover would divide
            // by zero and are written as 0.
            for (int c = 0; c < 3; ++c) out[i + c] = toByte(a > 0.0f ? band.rgba[i + c] / a : 0.0f);
            out[i + 3] = toByte(a);
        }
    }
    return bytes;
}

// The sprite keeps only the icon's name: once drawn, its pixels are in the texture, and they are
// painted again should another backend need them.
std::shared_ptr<Engine::Sprite> Painted(std::string_view name, int n, int block) {
    // The function handed over owns a copy of the name, because the view's text may be gone by the
    // time it runs. Each run builds the design anew and drops it afterwards. The last argument is
    // pixels per canvas unit, 1.5 for a picture of 192.
    return std::make_shared<Engine::Sprite>(
        n, n, [name = std::string(name), n, block] { return PaintDesign(DesignFor(name), n, block); },
        Engine::SpriteBorder{}, static_cast<float>(n) / 128.0f);
}

}  // namespace

std::shared_ptr<Engine::Sprite> CategoryIcon::Get(std::string_view name) {
    // Weak, so that an icon lasts as long as its images: one per catalogue name at most.
    static std::map<std::string, std::weak_ptr<Engine::Sprite>, std::less<>> shown;
    // The map's transparent comparison finds a view directly; a string is built when a name is
    // first entered. The map is shared by all calls and has no lock, so calls must not overlap on
    // several threads.
    auto it = shown.find(name);
    if (it == shown.end()) it = shown.emplace(std::string(name), std::weak_ptr<Engine::Sprite>()).first;
    // Taking a strong pointer first keeps the sprite alive from the test to the return. If the
    // last holder has let go, the entry is still there but empty, and a new sprite takes its
    // place.
    std::shared_ptr<Engine::Sprite> sprite = it->second.lock();
    if (!sprite) {
        sprite = Painted(name, kPixels, kSquare);
        it->second = sprite;
    }
    return sprite;
}

std::shared_ptr<Engine::Sprite> CategoryIcon::Paint(std::string_view name, int pixels, bool everyPixel) {
    // Makes a new sprite outside the map that `Get` uses. At least one pixel, because positions
    // are divided by the size. With blocks of 1 each pixel reads the distance of every layer, so
    // that picture does not depend on skipping whole squares.
    return Painted(name, std::max(pixels, 1), everyPixel ? 1 : kSquare);
}

}  // namespace Tollgrove::WordGame
