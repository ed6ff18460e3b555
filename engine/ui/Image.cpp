/*
 * Turns an image into textured triangles and sends them to the backend in one call. Draw picks a
 * single stretched quad or, for a sliced sprite, up to nine quads from AddSliced. Both ways fill
 * the shared buffer from Scratch, which has room for exactly those nine.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void Image::Draw(Backend& backend, const Affine2D& toScreen) {
    RectTransform* rect = rectTransform();
    if (rect == nullptr) return;
    const Color color = DrawColor();
    // A fully transparent image costs no draw call.
    if (color.a <= 0.0f) return;
    Quads& vertices = Scratch();
    TextureId texture = 0;
    if (sprite_) {
        texture = sprite_->Texture();
        if (type_ == Type::Sliced) {
            AddSliced(vertices, toScreen, rect->GetRect(), color);
        } else {
            AddQuad(vertices, toScreen, rect->GetRect(), {0.0f, 0.0f, 1.0f, 1.0f}, color);
        }
    } else {
        AddQuad(vertices, toScreen, rect->GetRect(), {0.0f, 0.0f, 1.0f, 1.0f}, color);
    }
    if (vertices.count > 0) backend.DrawTriangles(texture, vertices.vertices, vertices.count);
}

// Four cut positions per axis, in local units and in texture coordinates, divide the sprite into a
// 3 by 3 grid. The arrays run in step, so cell (i, j) lies between entries i and i + 1, j and j +
// 1.
void Image::AddSliced(Quads& out, const Affine2D& toScreen, Rect rect, Color color) const {
    const SpriteBorder& border = sprite_->Border();
    const float ppu = sprite_->PixelsPerUnit();
    float left = border.left / ppu;
    float right = border.right / ppu;
    float bottom = border.bottom / ppu;
    float top = border.top / ppu;
    // A rectangle smaller than the borders shrinks them in proportion, as the corners must still meet.
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes. Height is handled separately and may keep its full borders.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = static_cast<float>(sprite_->Width());
    const float h = static_cast<float>(sprite_->Height());
    const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    // These use the unshrunk borders in sprite pixels, so a shrunken corner still shows its whole
    // piece of the sprite.
    const float us[4] = {0.0f, border.left / w, 1.0f - border.right / w, 1.0f};
    const float vs[4] = {1.0f, 1.0f - border.bottom / h, border.top / h, 0.0f};  // v for each ys, 0 = top row
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const float width = xs[i + 1] - xs[i];
            const float height = ys[j + 1] - ys[j];
            // Skips columns and rows without extent, as a border of 0 or a squeezed-out middle
            // produces.
            if (width <= 0.0f || height <= 0.0f) continue;
            const Rect local{xs[i], ys[j], width, height};
            const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            AddQuad(out, toScreen, local, uv, color);
        }
    }
}

}  // namespace Engine
