#include "engine/backends/sdl/SdlRectQuad.h"

#include <bit>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

constexpr float kTexelSlack = 1e-3f;

// The value as a whole number of texels, or -1 when it falls between texels.
int WholeTexels(float uv, int size) {
    float texels = uv * static_cast<float>(size);
    float rounded = std::round(texels);
    return std::fabs(texels - rounded) <= kTexelSlack ? static_cast<int>(rounded) : -1;
}

}  // namespace

bool SdlRectQuad::From(const Vertex* v, int textureWidth, int textureHeight, float frameHeight, SdlRectQuad& out) {
    float x0 = v[0].position.x;
    float y0 = v[0].position.y;
    float x1 = x0;
    float y1 = y0;
    for (int i = 1; i < 6; ++i) {
        if (!(v[i].color == v[0].color)) return false;
        float x = v[i].position.x;
        float y = v[i].position.y;
        if (x != x0 && x != x1) {
            if (x1 != x0) return false;  // a third distinct x
            x1 = x;
        }
        if (y != y0 && y != y1) {
            if (y1 != y0) return false;
            y1 = y;
        }
    }
    if (x0 == x1 || y0 == y1) return false;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);

    // Corner c: bit 0 = right, bit 1 = top. Texture coordinates must follow the corners, and the two
    // triangles must leave out opposite corners, so that together they cover the rectangle.
    float u[2] = {0, 0};
    float w[2] = {0, 0};
    bool seenU[2] = {false, false};
    bool seenW[2] = {false, false};
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = v[t * 3 + k];
            int right = p.position.x == x1 ? 1 : 0;
            int top = p.position.y == y1 ? 1 : 0;
            if (seenU[right] && u[right] != p.uv.x) return false;
            if (seenW[top] && w[top] != p.uv.y) return false;
            u[right] = p.uv.x;
            w[top] = p.uv.y;
            seenU[right] = seenW[top] = true;
            corners |= 1 << (right + 2 * top);
        }
        if (corners == 0b1111 || std::popcount(static_cast<unsigned>(corners)) != 3) return false;
        missing[t] = std::countr_zero(static_cast<unsigned>(~corners & 0b1111));
    }
    if ((missing[0] ^ missing[1]) != 3) return false;

    // Unflipped: left shows the lower u, top (screen) shows the lower v.
    int left = WholeTexels(u[0], textureWidth);
    int right = WholeTexels(u[1], textureWidth);
    int top = WholeTexels(w[1], textureHeight);
    int bottom = WholeTexels(w[0], textureHeight);
    if (left < 0 || top < 0 || right <= left || bottom <= top || right > textureWidth || bottom > textureHeight) {
        return false;
    }
    out.srcX = left;
    out.srcY = top;
    out.srcW = right - left;
    out.srcH = bottom - top;
    out.dstX = x0;
    out.dstY = frameHeight - y1;
    out.dstW = x1 - x0;
    out.dstH = y1 - y0;
    out.color = v[0].color;
    return true;
}

}  // namespace Engine
