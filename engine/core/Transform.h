#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Math.h"

namespace Engine {

/// Position, rotation about z and scale of an object, relative to its parent; and the object's place
/// among its siblings. Every object has exactly one, as its first component. World space has +y up.
/// Rotation is 2D: only the angle about z takes part in placement; x and y angles are kept as given.
class Transform : public Component {
public:
    TG_COMPONENT(Transform)
    Transform() = default;
    Transform(const Transform&) = default;

    Transform* Parent() const;
    /// Re-parents the object. With `worldPositionStays` the world position, rotation and scale are kept
    /// (as far as a 2D affine placement allows); otherwise the local values are. nullptr makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position);
    Vector3 Position() const;
    void SetPosition(Vector3 position);

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    /// Product of the scales up the parents (x and y; z multiplied likewise).
    Vector3 LossyScale() const;

    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    /// World angles: z is the sum of the angles about z up the parents (mirrored parents flip the sign).
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    /// Turns the object around a world point by `degrees` about `axis`; only axes along z turn a 2D
    /// placement (the sign of axis.z gives the direction).
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    /// Local placement within the parent's space, and the world placement.
    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vector2 TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }

protected:
    /// Called whenever something that places this object changed (rect transforms mark layout dirty).
    virtual void OnTransformChanged() {}
    void NotifyChanged() {
        FrameRequest::Redraw();
        OnTransformChanged();
    }
    int ChildCountOfParentMinusOne() const;

    Vector3 localPosition_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Vector3 localEuler_{};
};

/// A rectangle placed by anchors within its parent's rectangle (see the design page on engine UI).
/// Its local position is derived from the anchors, `anchoredPosition` and the parent's size.
class RectTransform : public Transform {
public:
    TG_COMPONENT(RectTransform)
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    /// The rectangle in the object's own space: origin at the pivot.
    Rect GetRect() const;
    /// Width and height of `GetRect()`.
    Vector2 Size() const;
    /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors: sizeDelta = size - anchor span.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Size of the parent's rectangle; (0, 0) when the parent has none.
    Vector2 ParentSize() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    /// The world rectangle that bounds the corners.
    Rect WorldRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    /// Layout-dirty bookkeeping for the UI: set whenever the rectangle may have changed.
    bool LayoutDirty() const { return layoutDirty_; }
    void ClearLayoutDirty() { layoutDirty_ = false; }
    /// Global change counter; the layout pass skips its work when it has not moved. Anything that moves
    /// it may change the picture, so it asks for a redraw too.
    static unsigned long ChangeCount() { return EngineContext::Get().rectChanges; }
    static void BumpChangeCount() {
        ++EngineContext::Get().rectChanges;
        FrameRequest::Redraw();
    }

protected:
    void OnTransformChanged() override;

private:
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool layoutDirty_ = true;
};

}  // namespace Engine
