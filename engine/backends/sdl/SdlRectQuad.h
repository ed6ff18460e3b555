#pragma once

#include "engine/core/Backend.h"

namespace Engine {

/// Six vertices that are exactly one upright textured rectangle of one colour, showing whole texels
/// unflipped, as a source and a destination rectangle. SDL's software renderer maps texture
/// coordinates of triangles onto texels 0 to w-1 (at 1:1 it repeats one column and drops the last), so
/// the backend draws such quads as rectangle copies there, which are exact.
struct SdlRectQuad {
    int srcX = 0;
    int srcY = 0;
    int srcW = 0;
    int srcH = 0;
    float dstX = 0.0f;  ///< rows from the top, like SDL
    float dstY = 0.0f;
    float dstW = 0.0f;
    float dstH = 0.0f;
    Color color;

    /// Recognises the quad; false for anything else (rotated, flipped, partial texels, mixed colours).
    static bool From(const Vertex* v, int textureWidth, int textureHeight, float frameHeight, SdlRectQuad& out);
};

}  // namespace Engine
