/*
 * Computes rectangles from margins and applies them to objects; the modifiers return changed
 * copies, so calls can be chained.
 */
#include "scenes/theme/place.h"

namespace Theme {

using namespace Engine;

Place Place::Size(float width, float height) const {
    Place sized = *this;
    sized.sizeDelta = Vec2(width, height);
    return sized;
}

Place Place::Pivot(float x, float y) const {
    Place pivoted = *this;
    pivoted.pivot = {x, y};
    return pivoted;
}

Place Place::Tilt(float degrees) const {
    Place tilted = *this;
    tilted.tilt = degrees;
    return tilted;
}

Place At::Fill(float left, float bottom, float right, float top) {
    // The size is relative to the stretched anchors, hence negative. Margins of 36, 60, 36 and 110
    // give a size of (-72, -170) and a middle moved by (0, -25).
    return {Vec2(0.0F), Vec2(1.0F), Vec2(left - right, bottom - top) / 2.0F, -Vec2(left + right, bottom + top)};
}

Place At::Row(float down, float height, float sideMargin) {
    // The position is the middle's: a row 100 down and 130 high sits at -165.
    return {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.0F, -down - height / 2.0F}, Vec2(-2.0F * sideMargin, height)};
}

Ref<RectTransform> Put(Node object, const Place& place) {
    Ref<RectTransform> rect = RectOf(*object);
    rect->SetPivot(place.pivot);
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    // Without a given size the rectangle keeps the one it has.
    rect->SetSizeDelta(place.sizeDelta.value_or(rect->SizeDelta()));
    rect->SetAnchoredPosition(place.position);
    object->SetLocalEuler({0.0F, 0.0F, place.tilt});
    return rect;
}

Ref<SceneObject> Group(Node parent, std::string name, const Place& place) {
    Ref<SceneObject> group = parent->AddChild(std::move(name));
    Put(group, place);
    return group;
}

} // namespace Theme
