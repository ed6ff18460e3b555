#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class RectTransform;

/// A vertical scroll view: a drag on it (or on anything inside it without a drag handler of its own)
/// moves `content` up and down within `viewport` (its own rectangle when none is set; put a `RectMask`
/// on the viewport to clip). Past either end the content follows the finger with growing resistance
/// and springs back on release; a released drag keeps its speed and slows down (inertia); the wheel
/// scrolls by `ScrollSensitivity` units a notch, clamped to the ends. Taps still reach the items, since
/// a click only fails when a drag began.
///
/// The content is expected to be a direct, unscaled child of the viewport, typically anchored at its
/// top with a size fitter.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    TG_COMPONENT(ScrollRect)
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// Fraction of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    /// Time to spring back from past an end, in seconds.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float elasticity) { elasticity_ = elasticity; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

    /// Content speed in units a second (+y: content moving up).
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;
    void RemapReferences(ReferenceMap& map) override;

    /// How far the content must move (in content units) to be back within the ends after moving by `dy`.
    float OffsetAfter(float dy) const;

    /// The scroll view whose content holds `object` (the nearest one up its parents), or nullptr.
    static ScrollRect* Holding(const GameObject& object);
    /// The view's rectangle on the screen (pixels, +y up).
    Rect ViewWorldRect() const;
    /// Moves the content the least that shows `item` (a descendant of the content) whole in the view,
    /// its top when it is taller than the view, within the ends; stops any movement. For the keyboard's
    /// focus, which may rest on a row scrolled out of sight.
    void ScrollIntoView(const RectTransform& item);
    /// How far `item` (a descendant of the content) lies above or below the view, in view units; 0 when
    /// some of it is in the view. For lists that prepare rows only as they come near.
    float DistanceFromView(const RectTransform& item) const;
    /// The view's height in its own units.
    float ViewHeight() const;

protected:
    void OnDisable() override;
    void Update() override;

private:
    RectTransform* ViewRect() const;
    float ViewportLocalY(Vector2 screen) const;
    void SetContentY(float y);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;
    float scrollSensitivity_ = 60.0f;

    bool dragging_ = false;
    float velocity_ = 0.0f;
    float pointerStartY_ = 0.0f;
    float contentStartY_ = 0.0f;
    float previousY_ = 0.0f;
    bool hasPrevious_ = false;
};

}  // namespace Engine
