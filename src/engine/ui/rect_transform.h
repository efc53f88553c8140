#pragma once

#include "engine/scene/scene_object.h"

#include <optional>

namespace Engine {

/// A rectangle around its object, laid out within the rectangle of the parent object.
///
/// The anchors are shares of the parent's rectangle; where they differ, the rectangle stretches with the parent. The
/// pivot is the share of its own rectangle at which the object stands. The object's local position stays the only
/// record of where it is, so moving, turning and scaling the object work as they do anywhere else. Layout is redone
/// when something changes, never per frame.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    /// These keep the anchored position and the size delta.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
    void SetPivot(Vec2 pivot);

    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return Vec2(Object()->LocalPosition()) - _anchorPoint; }
    void SetAnchoredPosition(Vec2 position);

    /// How much larger the rectangle is than the space between its anchors: its size, when they coincide.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { SetSizeDelta(_sizeDelta + size - _size); }

    /// In the object's own space.
    Rect LocalRect() const { return {-_pivot * _size, (1.0F - _pivot) * _size}; }

    /// Where a screen point falls in the object's own space. None without a canvas above, or when the rectangle is
    /// scaled to nothing or seen edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    /// The same for a line of sight in the world.
    std::optional<Vec2> Intersect(const Ray& ray) const;
    /// The smallest rectangle of screen pixels that holds this one.
    Rect ScreenRect() const;

private:
    friend Ref<RectTransform> RectOf(SceneObject& object);

    void OnHierarchyChanged() override;

    void Relayout(bool keepsAnchoredPosition);

    Vec2 _anchorMin{0.5F};
    Vec2 _anchorMax{0.5F};
    Vec2 _pivot{0.5F};
    Vec2 _sizeDelta{100.0F};

    Vec2 _size{100.0F};
    /// In the parent's space.
    Vec2 _anchorPoint{0.0F};
};

/// The object's rectangle. One that has none yet gets one, 100 units square, at its present position.
Ref<RectTransform> RectOf(SceneObject& object);
inline Ref<RectTransform> RectOf(const Component& component) {
    return RectOf(*component.Object());
}

} // namespace Engine
