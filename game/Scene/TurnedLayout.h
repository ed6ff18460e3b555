#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tollgrove::WordGame {

/// Lays a screen's pieces out again on a canvas wider than tall (a phone turned, a desktop window): each
/// piece added keeps the place it was built with on an upright canvas and takes the one given for a
/// turned canvas. Sits on the screen; checks the canvas's shape every frame it runs and moves only what
/// must move, before that frame's layout. A piece added is this component's alone to place: one that
/// something else moves too would be put back every frame (and the loop would never sleep).
class TurnedLayout : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(TurnedLayout)

    /// Where a piece goes: anchors, pivot, position and size as on a RectTransform, and a scale.
    struct Placement {
        Engine::Vector2 anchorMin{0.5f, 0.5f};
        Engine::Vector2 anchorMax{0.5f, 0.5f};
        Engine::Vector2 pivot{0.5f, 0.5f};
        Engine::Vector2 position{};
        Engine::Vector2 size{};
        float scale = 1.0f;
        /// The height is the piece's own (a card that sizes itself): only the width is placed.
        bool keepHeight = false;
        /// Scaled down, when needed, so that the piece's height fits the canvas's with this much above
        /// and below (negative: never).
        float fitHeightMargin = -1.0f;

        /// Anchored and pivoted at one point of the parent, as `Widgets::Place`.
        static Placement At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
        /// Anchored at one point of the parent and pivoted at `pivot` of itself.
        static Placement At(Engine::Vector2 anchor, Engine::Vector2 pivot, Engine::Vector2 position,
                            Engine::Vector2 size);
        /// Centred on the left (`side` 0.25) or right (0.75) half's middle line, `position` from there.
        static Placement Half(float side, Engine::Vector2 position, Engine::Vector2 size) {
            return At({side, 0.5f}, {0.5f, 0.5f}, position, size);
        }
        /// Hanging from the top of the left (0.25) or right (0.75) half, `top` below the top.
        static Placement HalfTop(float side, float top, Engine::Vector2 size) {
            return At({side, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, size);
        }
        /// As wide as the parent less `inset` on each side, centred on `y` of it, `height` high.
        static Placement Across(float inset, float y, float height);
        /// The placement a rectangle has now.
        static Placement Of(const Engine::RectTransform& rect);
        bool operator==(const Placement&) const = default;
    };

    /// `rect` (a piece of this screen) takes `turned` on a canvas wider than tall.
    void Add(Engine::RectTransform* rect, const Placement& turned);

    /// Whether a canvas of that size is turned.
    static bool IsTurned(Engine::Vector2 canvasSize) { return canvasSize.x > canvasSize.y; }

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    struct Entry {
        Engine::Ref<Engine::RectTransform> rect;
        Placement upright;
        Placement turned;
    };
    void Apply();
    Engine::Vector2 CanvasSize() const;

    std::vector<Entry> entries;
};

}  // namespace Tollgrove::WordGame
