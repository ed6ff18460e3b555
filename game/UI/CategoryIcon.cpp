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
struct P {
    float x;
    float y;
};
using Shape = std::function<float(P)>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Shape Circle(P c, float r) {
    return [=](P p) { return Length(p.x - c.x, p.y - c.y) - r; };
}
Shape Ellipse(P c, float rx, float ry) {
    // Scaled circle: a close enough distance for shapes this round.
    return [=](P p) { return (Length((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry); };
}
Shape Box(P c, float hx, float hy, float radius = 0.0f) {
    return [=](P p) {
        const float qx = std::abs(p.x - c.x) - hx + radius;
        const float qy = std::abs(p.y - c.y) - hy + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
Shape Capsule(P a, P b, float r) {
    return [=](P p) {
        const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
        return Length(px - bx * h, py - by * h) - r;
    };
}
Shape Ring(P c, float r, float thickness) {
    return [=](P p) { return std::abs(Length(p.x - c.x, p.y - c.y) - r) - thickness * 0.5f; };
}
// Any simple polygon, exact distance (winding test for the sign).
Shape Polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = p.x - v[i].x, wy = p.y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Shape Star(P c, float outer, float inner) {
    std::vector<P> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(points));
}
Shape Union(Shape a, Shape b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}

struct Layer {
    Shape shape;
    Engine::Color colour;
};

const Engine::Color kCream = Engine::Color::Hex(0xFFF4DC);
const Engine::Color kInk = Engine::Color::Hex(0x22252B);
const Engine::Color kLeaf = Engine::Color::Hex(0x7BD389);
const Engine::Color kBark = Engine::Color::Hex(0x7A4E2D);
const Engine::Color kAmber = Engine::Color::Hex(0xFFB703);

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
    const float stem = 0.022f;
    return {Engine::Color::Hex(0xE9C46A),
            {{Ellipse({0.36f, 0.68f}, 0.085f, 0.065f), kInk},
             {Ellipse({0.64f, 0.62f}, 0.085f, 0.065f), kInk},
             {Box({0.42f + stem * 0.5f, 0.48f}, stem, 0.2f), kInk},
             {Box({0.70f + stem * 0.5f, 0.42f}, stem, 0.2f), kInk},
             {Polygon({{0.42f, 0.25f}, {0.74f, 0.19f}, {0.74f, 0.28f}, {0.42f, 0.34f}}), kInk}}};
}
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

Design DesignFor(std::string_view name) {
    static const std::array<std::pair<std::string_view, Design (*)()>, 9> kDesigns{{
        {"animals", Paw}, {"food", Apple}, {"nature", Tree}, {"home", House}, {"sports", Ball},
        {"ocean", Fish}, {"space", StarIcon}, {"music", Note}, {"daily", Calendar},
    }};
    // Themes without a drawing of their own borrow the nearest one's.
    static const std::array<std::pair<std::string_view, std::string_view>, 44> kNearest{{
        {"birds", "animals"},    {"insects", "animals"}, {"reptiles", "animals"},  {"dogs", "animals"},
        {"fish", "ocean"},       {"boats", "ocean"},     {"waters", "ocean"},      {"sealife", "ocean"},
        {"fruit", "food"},       {"vegetables", "food"}, {"drinks", "food"},       {"dishes", "food"},
        {"baking", "food"},      {"sweets", "food"},     {"spices", "food"},       {"trees", "nature"},
        {"flowers", "nature"},   {"weather", "nature"},  {"landscape", "nature"},  {"colours", "nature"},
        {"tools", "home"},       {"clothing", "home"},   {"furniture", "home"},    {"jobs", "home"},
        {"buildings", "home"},   {"containers", "home"}, {"kitchen", "home"},      {"rooms", "home"},
        {"fabrics", "home"},     {"family", "home"},     {"body", "sports"},       {"shapes", "sports"},
        {"games", "sports"},     {"toys", "sports"},     {"feelings", "music"},    {"calendar", "daily"},
        {"money", "space"},      {"gems", "space"},      {"jewels", "space"},      {"metals", "space"},
        {"elements", "space"},   {"science", "space"},   {"countries", "space"},   {"vehicles", "sports"},
    }};
    std::string_view key = name;
    for (const auto& [theme, nearest] : kNearest) {
        if (theme == name) key = nearest;
    }
    for (const auto& [design, make] : kDesigns) {
        if (design == key) return make();
    }
    return {Engine::Color::Hex(0x8892A6), {}};
}

// Premultiplied "over" of one layer's coverage onto a pixel.
void Blend(float* out, const Engine::Color& colour, float cover) {
    out[0] = colour.r * cover + out[0] * (1.0f - cover);
    out[1] = colour.g * cover + out[1] * (1.0f - cover);
    out[2] = colour.b * cover + out[2] * (1.0f - cover);
    out[3] = cover + out[3] * (1.0f - cover);
}

std::shared_ptr<Engine::Sprite> Paint(const Design& design) {
    constexpr int n = CategoryIcon::kPixels;
    constexpr int kBlock = 8;
    // Premultiplied while painting; edges are covered by the distance to the outline, one pixel wide.
    std::vector<float> rgba(static_cast<std::size_t>(n) * n * 4, 0.0f);
    std::vector<Layer> layers;
    layers.push_back({Circle({0.5f, 0.5f}, 0.48f), design.disc});
    layers.insert(layers.end(), design.layers.begin(), design.layers.end());
    // The distances never overstate how far a shape is, so one reading at a block's centre tells when
    // the whole block lies outside a shape (nothing to paint) or deep inside it (fully covered).
    const float margin = (kBlock * 0.7072f + 1.0f) / n;
    for (int by = 0; by < n; by += kBlock) {
        for (int bx = 0; bx < n; bx += kBlock) {
            const P centre{(static_cast<float>(bx) + kBlock * 0.5f) / n, (static_cast<float>(by) + kBlock * 0.5f) / n};
            for (const Layer& layer : layers) {
                const float d = layer.shape(centre);
                if (d > margin) continue;
                for (int y = by; y < std::min(by + kBlock, n); ++y) {
                    for (int x = bx; x < std::min(bx + kBlock, n); ++x) {
                        const P p{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n};
                        const float inside = d < -margin ? 1.0f : std::clamp(0.5f - layer.shape(p) * n, 0.0f, 1.0f);
                        const float cover = inside * layer.colour.a;
                        if (cover > 0.0f) Blend(&rgba[(static_cast<std::size_t>(y) * n + x) * 4], layer.colour, cover);
                    }
                }
            }
        }
    }
    std::vector<std::uint8_t> bytes(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const float a = rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            const float straight = a > 0.0f ? rgba[i + c] / a : 0.0f;
            bytes[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        bytes[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return std::make_shared<Engine::Sprite>(n, n, std::move(bytes), Engine::SpriteBorder{}, 1.5f);
}

}  // namespace

std::shared_ptr<Engine::Sprite> CategoryIcon::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> painted;
    auto it = painted.find(name);
    if (it != painted.end()) return it->second;
    return painted.emplace(std::string(name), Paint(DesignFor(name))).first->second;
}

}  // namespace Tollgrove::WordGame
