#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {

/// In screen pixels.
struct PointerData {
    Vec2 position;
    Vec2 pressPosition;
    /// Since the previous frame.
    Vec2 delta;
};

/// A component that also derives from this is told of touches on its object's rectangle and on what lies below it,
/// unless an object further down has a handler of its own.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerData& /*pointer*/) {}
    /// Follows every `OnPointerDown`, wherever and however the touch ends.
    virtual void OnPointerUp(const PointerData& /*pointer*/) {}
    /// After `OnPointerUp`, when the finger was lifted where it came down.
    virtual void OnPointerClick(const PointerData& /*pointer*/) {}

protected:
    ~PointerHandler() = default;
};

/// The same for drags. A drag that begins on another object's pointer handler takes the touch away from it.
class DragHandler {
public:
    virtual void OnBeginDrag(const PointerData& /*pointer*/) {}
    virtual void OnDrag(const PointerData& /*pointer*/) {}
    virtual void OnEndDrag(const PointerData& /*pointer*/) {}

protected:
    ~DragHandler() = default;
};

/// Hands the first finger to the UI.
namespace UiEvents {

/// The frame loop calls it once a frame, before any frame hook.
void Process();
/// Forgets the touch in progress.
void Reset();

/// Whether this frame's touch, also one that has just ended, is on the UI.
bool IsPointerOverUi();

/// The top-most object that catches touches at a screen point, or empty.
Ref<SceneObject> HitTest(Vec2 screenPoint);
/// The pointer handler that a touch at the screen point would reach, or empty.
Ref<Component> PointerHandlerAt(Vec2 screenPoint);

} // namespace UiEvents

} // namespace Engine
