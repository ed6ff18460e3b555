/*
 * Scrolls content vertically by changing its anchored y, with every limit worked out in the
 * viewport's coordinates. `OffsetAfter` is the shared rule for the ends: wheel and focus moves add
 * its result to stop there, a drag turns it into resistance, and `Update` springs back by it.
 * While a drag lasts, `Update` measures the content's speed from frame to frame; after release it
 * uses that speed to coast, or to start the spring when the content is past an end.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
struct Span {
    float bottom;
    float top;
};

// How far `rect` reaches down and up in `view`'s own coordinates, whatever lies between them.
Span SpanInView(const RectTransform& rect, const RectTransform& view) {
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    const Affine2D toView = view.WorldMatrix().Inverse();
    // Starts from a real corner, not 0, so a rectangle wholly above or below the view's origin is
    // measured correctly. Taking the extremes of all four corners also covers rotation.
    Span span{toView.Apply(corners[0]).y, toView.Apply(corners[0]).y};
    for (int i = 1; i < 4; ++i) {
        const float y = toView.Apply(corners[i]).y;
        span.bottom = std::min(span.bottom, y);
        span.top = std::max(span.top, y);
    }
    return span;
}

// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 however long the frame
    // is.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; landing there
    // with no speed prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// Resistance past an end: the further out, the less the content follows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretch < 0.0f ? -1.0f : 1.0f;
    // Grows ever more slowly and never reaches the view's size: in a view of 1000, a pull of 100
    // gives about 52 and a pull of 1000 about 355.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}
}  // namespace

// Drag state, speed and the previous position are left at their defaults, so a copy starts at
// rest. Its references still name the same objects as `other` until `RemapReferences` passes them
// to the map.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IScrollHandler(other),
      content_(other.content_),
      viewport_(other.viewport_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      elasticity_(other.elasticity_),
      scrollSensitivity_(other.scrollSensitivity_) {}

void ScrollRect::RemapReferences(ReferenceMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
}

RectTransform* ScrollRect::ViewRect() const {
    RectTransform* view = viewport_.Get();
    return view != nullptr ? view : gameObject()->GetRectTransform();
}

float ScrollRect::ViewHeight() const {
    const RectTransform* view = ViewRect();
    return view != nullptr ? view->Size().y : 0.0f;
}

float ScrollRect::ViewportLocalY(Vector2 screen) const {
    const RectTransform* view = ViewRect();
    return view != nullptr ? view->InverseTransformPoint(screen).y : screen.y;
}

float ScrollRect::OffsetAfter(float dy) const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) return 0.0f;
    // Example: a view from -200 to 200 and content from -800 to 200. With `dy` = -50 the content's
    // top would sit at 150, leaving a gap of 50, so the result is 50.
    const Span span = SpanInView(*content, *view);
    float minY = span.bottom + dy;
    float maxY = span.top + dy;
    const Rect viewRect = view->GetRect();
    const float contentHeight = maxY - minY;
    if (contentHeight < viewRect.height) {
        // Short content rests at the end its pivot names (the top for a top pivot).
        const float spare = viewRect.height - contentHeight;
        // Widens the span to exactly the view's height, so the checks below hold it in one place.
        // Content of 100 in a view of 400 has 300 spare: a pivot of 1 puts it all below, 0.5 puts
        // 150 on each side.
        minY -= spare * content->Pivot().y;
        maxY += spare * (1.0f - content->Pivot().y);
    }
    const float minOffset = viewRect.y - minY;
    const float maxOffset = viewRect.yMax() - maxY;
    // The tolerance keeps rounding in the matrix conversions from counting as being past an end.
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
}

ScrollRect* ScrollRect::Holding(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        ScrollRect* scroll = o->GetComponent<ScrollRect>();
        if (scroll == nullptr || !scroll->IsActiveAndEnabled() || !scroll->content_) continue;
        const GameObject* content = scroll->content_->gameObject();
        // Being below a scroll view is not enough: the content must lie on the path up to it. The
        // content itself, or a sibling of it, is not held, and the search goes on outwards.
        for (const GameObject* c = object.Parent(); c != nullptr && c != o; c = c->Parent()) {
            if (c == content) return scroll;
        }
    }
    return nullptr;
}

Rect ScrollRect::ViewWorldRect() const {
    const RectTransform* view = ViewRect();
    return view != nullptr ? view->WorldRect() : Rect{};
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
    const RectTransform* view = ViewRect();
    if (!content_ || view == nullptr) return;
    const auto [bottom, top] = SpanInView(item, *view);
    const Rect viewRect = view->GetRect();
    float dy = 0.0f;
    // An item too tall to fit is aligned by its top. Otherwise the nearer edge decides: in a view
    // from -200 to 200, an item from -260 to -210 moves up by 60.
    if (top > viewRect.yMax() || top - bottom > viewRect.height) dy = viewRect.yMax() - top;
    else if (bottom < viewRect.y) dy = viewRect.y - bottom;
    // Done even when the item already shows, or leftover speed could carry it out of view again.
    StopMovement();
    if (dy == 0.0f) return;
    SetContentY(content_->AnchoredPosition().y + dy + OffsetAfter(dy));
}

float ScrollRect::DistanceFromView(const RectTransform& item) const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) return 0.0f;
    const auto [bottom, top] = SpanInView(item, *view);
    const Rect viewRect = view->GetRect();
    // An item whose top is at -260 under a view ending at -200 is 60 away; one that just touches
    // an edge is at 0.
    if (top < viewRect.y) return viewRect.y - top;
    if (bottom > viewRect.yMax()) return bottom - viewRect.yMax();
    return 0.0f;
}

void ScrollRect::SetContentY(float y) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    Vector2 position = content->AnchoredPosition();
    if (position.y == y) return;
    position.y = y;
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
    (void)eventData;
    velocity_ = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!content_ || !IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = 0.0f;
    // Measured from where the press began, so movement made before the drag was recognised counts
    // too.
    pointerStartY_ = ViewportLocalY(eventData.pressPosition);
    contentStartY_ = content_->AnchoredPosition().y;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || !content_) return;
    const float current = content_->AnchoredPosition().y;
    // Worked out from the drag's start rather than by adding up deltas, so resistance does not
    // accumulate and the content returns with the finger.
    float y = contentStartY_ + ViewportLocalY(eventData.position) - pointerStartY_;
    const float offset = OffsetAfter(y - current);
    if (offset != 0.0f) {
        // First back to the end, then out again by the reduced amount: 100 past the top in a view
        // of 1000 leaves the content about 52 past it.
        y += offset;
        y -= RubberDelta(offset, ViewHeight());
    }
    SetContentY(y);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    (void)eventData;
    // The speed is kept, for `Update` to coast or spring with.
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    if (!content_ || !IsActiveAndEnabled()) return;
    const float current = content_->AnchoredPosition().y;
    // Wheel up is positive but moves the content down, hence the minus: one notch up at the
    // default sensitivity is -60.
    const float dy = -eventData.scrollDelta.y * scrollSensitivity_;
    SetContentY(current + dy + OffsetAfter(dy));
    velocity_ = 0.0f;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
    // Prevents a speed being computed from a position recorded before the component was disabled.
    hasPrevious_ = false;
}

void ScrollRect::Update() {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const float dt = Clock::Get().DeltaTime();
    // A paused frame has no duration to divide by when measuring speed.
    if (dt <= 0.0f) return;
    float y = content->AnchoredPosition().y;
    if (!dragging_) {
        const float offset = OffsetAfter(0.0f);
        if (offset != 0.0f) {
            const float target = y + offset;
            // The spring takes over the coasting speed through `velocity_`; the last hundredth is
            // closed at once so that it ends.
            y = std::fabs(offset) < 0.01f ? target : SmoothDamp(y, target, velocity_, elasticity_, dt);
            if (y == target) velocity_ = 0.0f;
            SetContentY(y);
        } else if (velocity_ != 0.0f) {
            // Raising to the power of `dt` makes the slowdown independent of frame rate: at 0.135,
            // a speed of 1000 falls to 135 after one second.
            velocity_ = inertia_ ? velocity_ * std::pow(decelerationRate_, dt) : 0.0f;
            if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
            y += velocity_ * dt;
            SetContentY(y);
        }
    } else if (inertia_ && hasPrevious_) {
        const float speed = (y - previousY_) / dt;
        // Moves the stored speed part of the way to the measured one, 20% in a frame of 0.02 s.
        // This evens out jitter, and a finger held still before release lets the speed fade.
        velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    previousY_ = content->AnchoredPosition().y;
    hasPrevious_ = true;
}

}  // namespace Engine
