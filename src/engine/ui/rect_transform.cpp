/*
 * Turns anchors, pivot and size delta into a size and an anchor point in the parent's space, and
 * passes each new layout down to the child rectangles. The setters for those three values store
 * them and run Relayout, which calls SetAnchoredPosition when the object has to move. The queries
 * go the other way, from screen or world to local space, through the object's world matrix and the
 * canvas above.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace Engine {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Relayout(true);
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Relayout(true);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Object()->SetLocalPosition(Vec3(_anchorPoint + position, Object()->LocalPosition().z));
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Relayout(true);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Ref<Canvas> canvas = Object()->GetInParents<Canvas>();
    const std::optional<Ray> ray = canvas ? canvas->RayThrough(screenPoint) : std::nullopt;
    return ray ? Intersect(*ray) : std::nullopt;
}

std::optional<Vec2> RectTransform::Intersect(const Ray& ray) const {
    constexpr float SmallestVolume = 1e-12F;

    // Solves origin + x * right + y * up = a point of the ray.
    const Mat4& world = Object()->WorldMatrix();
    const glm::mat3 axes{Vec3(world[0]), Vec3(world[1]), ray.direction};
    // The volume falls to nearly zero when the ray runs along the rectangle's plane or an axis is
    // scaled away; the matrix then has no usable inverse.
    if (std::abs(glm::determinant(axes)) < SmallestVolume) {
        return std::nullopt;
    }
    return Vec2(glm::inverse(axes) * (ray.origin - Vec3(world[3])));
}

Rect RectTransform::ScreenRect() const {
    const Ref<Canvas> canvas = Object()->GetInParents<Canvas>();
    const auto onScreen = [&](Vec2 local) {
        return canvas->WorldToScreen(Object()->TransformPoint(Vec3(local, 0.0F)));
    };

    const Rect local = LocalRect();
    // Starts as a single point and grows by the other three corners, since a turned rectangle can
    // have its extremes at any of them.
    Rect bounds{onScreen(local.min), onScreen(local.min)};
    for (const Vec2& corner : {local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        bounds = {glm::min(bounds.min, onScreen(corner)), glm::max(bounds.max, onScreen(corner))};
    }
    return bounds;
}

void RectTransform::OnHierarchyChanged() {
    Relayout(false);
}

void RectTransform::Relayout(bool keepsAnchoredPosition) {
    const SceneObject* parentObject = Object()->Parent();
    const Ref<RectTransform> parent = parentObject != nullptr ? parentObject->Get<RectTransform>() : nullptr;
    const Rect room = parent ? parent->LocalRect() : Rect{};

    // Must be read before the anchor point is replaced, because it is measured from the old one.
    const Vec2 anchoredPosition = AnchoredPosition();
    // With a room from -100 to 100, anchors 0 and 1 and a pivot of 0.25, the point lies at -100 +
    // 200 * 0.25 = -50.
    const Vec2 anchorPoint = room.min + room.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
    if (std::exchange(_anchorPoint, anchorPoint) != anchorPoint && keepsAnchoredPosition) {
        SetAnchoredPosition(anchoredPosition);
    }
    // Anchors 0 and 1 in a room 200 wide with a delta of -20 give 180. This must come before the
    // children, which read it through LocalRect.
    _size = room.Size() * (_anchorMax - _anchorMin) + _sizeDelta;

    for (const SceneObject* child : Object()->Children()) {
        if (const Ref<RectTransform> childRect = child->Get<RectTransform>()) {
            childRect->Relayout(true);
        }
    }
}

Ref<RectTransform> RectOf(SceneObject& object) {
    if (Ref<RectTransform> rect = object.Get<RectTransform>()) {
        return rect;
    }

    Ref<RectTransform> rect = object.Add<RectTransform>();
    // False leaves the object where it stands, so its anchored position follows from that place.
    rect->Relayout(false);
    return rect;
}

} // namespace Engine
