#pragma once

#include "engine/ui/rect_transform.h"

#include <string>

namespace Theme {

/// Whatever a builder has at hand for an object: the object, a reference to it, or a component on it.
class Node {
public:
    Node(Engine::SceneObject& object) : _object(&object) {}
    Node(Engine::SceneObject* object) : _object(object) {}
    Node(const Engine::Ref<Engine::SceneObject>& object) : _object(&*object) {}
    template <std::derived_from<Engine::Component> T>
    Node(const Engine::Ref<T>& component) : _object(component->Object()) {}

    Engine::SceneObject* operator->() const { return _object; }
    Engine::SceneObject& operator*() const { return *_object; }

private:
    Engine::SceneObject* _object;
};

/// Where a piece goes in its parent, as in `At::Top(0, -200).Size(800, 160)`. Lengths are canvas units, y is up, and a
/// position is that of the piece's middle.
struct Place {
    Engine::Vec2 anchorMin{0.5F};
    Engine::Vec2 anchorMax{0.5F};
    Engine::Vec2 position{0.0F};
    /// None: the piece's natural size.
    std::optional<Engine::Vec2> sizeDelta;
    Engine::Vec2 pivot{0.5F};
    float tilt = 0.0F;

    Place Size(float width, float height) const;
    Place Size(float side) const { return Size(side, side); }
    Place Size(Engine::Vec2 size) const { return Size(size.x, size.y); }
    /// Makes the position that of another point of the piece, from (0, 0) at its bottom left to (1, 1).
    Place Pivot(float x, float y) const;
    /// Degrees, counter-clockwise.
    Place Tilt(float degrees) const;
    /// This size unless one has been given.
    Place OrSize(Engine::Vec2 size) const { return sizeDelta ? *this : Size(size); }
};

/// Places relative to a point of the parent.
namespace At {

inline Place Anchor(Engine::Vec2 anchor, float x, float y) {
    return {anchor, anchor, {x, y}};
}
inline Place Center(float x = 0.0F, float y = 0.0F) {
    return Anchor({0.5F, 0.5F}, x, y);
}
inline Place Top(float x, float y) {
    return Anchor({0.5F, 1.0F}, x, y);
}
inline Place Bottom(float x, float y) {
    return Anchor({0.5F, 0.0F}, x, y);
}
inline Place Left(float x, float y) {
    return Anchor({0.0F, 0.5F}, x, y);
}
inline Place Right(float x, float y) {
    return Anchor({1.0F, 0.5F}, x, y);
}
inline Place TopLeft(float x, float y) {
    return Anchor({0.0F, 1.0F}, x, y);
}
inline Place TopRight(float x, float y) {
    return Anchor({1.0F, 1.0F}, x, y);
}
inline Place BottomLeft(float x, float y) {
    return Anchor({0.0F, 0.0F}, x, y);
}
inline Place BottomRight(float x, float y) {
    return Anchor({1.0F, 0.0F}, x, y);
}

/// The whole parent, less margins.
Place Fill(float left, float bottom, float right, float top);
inline Place Fill(float margin = 0.0F) {
    return Fill(margin, margin, margin, margin);
}
/// A strip across the parent's width that begins `down` below its top.
Place Row(float down, float height, float sideMargin = 0.0F);

} // namespace At

/// Gives an existing object, such as a template's root, its rectangle.
Engine::Ref<Engine::RectTransform> Put(Node object, const Place& place);
/// A new, empty object with a rectangle.
Engine::Ref<Engine::SceneObject> Group(Node parent, std::string name, const Place& place = At::Fill());

} // namespace Theme
