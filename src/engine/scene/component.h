#pragma once

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

#include <cstdint>

namespace Engine {

class Collider;
class SceneObject;

/// A piece of behaviour on a scene object, which owns it. Subclasses override the hooks that they need; an error that
/// leaves a hook is logged and the frame goes on.
class Component : public Tracked {
public:
    /// The object that carries this component. Not yet known in the constructor.
    SceneObject* Object() const { return _object; }

    bool IsEnabled() const { return _isEnabled; }
    /// A disabled component gets no frame hooks; its routines keep running.
    void SetEnabled(bool isEnabled);
    /// True from `OnEnable` to `OnDisable`.
    bool IsActiveAndEnabled() const { return _isRunning; }
    /// The frame of the last `OnEnable`: the first frame drawn with it is the one that ends.
    int RunningSinceFrame() const { return _runningSinceFrame; }

    /// Runs the routine's first step now and the rest frame by frame. Nothing starts while the object is switched off.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Components with a lower order get each hook first; equal ones go in order of creation.
    virtual int ExecutionOrder() const { return 0; }

protected:
    /// Once, when the object is first switched on and its template is fully wired.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first `OnFrame`.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`. References to the component and its object still hold.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    /// The finger came down on, or moved onto, a collider of this object.
    virtual void OnPointerPress() {}
    virtual void OnPointerEnter() {}
    /// A collider of this object began to touch `other`.
    virtual void OnContact(Collider& /*other*/) {}

    /// The object has a new parent or a new place among its siblings, or the same happened to an ancestor.
    virtual void OnHierarchyChanged() {}

private:
    friend class Physics;
    friend class Scene;
    friend class SceneObject;

    // These two note that they are not overridden, so that idle components cost nothing per frame. They are private
    // because an override must not call them.
    virtual void OnFrame() { _wantsFrames = false; }
    virtual void OnLateFrame() { _wantsLateFrames = false; }

    /// Calls whichever of `OnCreate`, `OnEnable` and `OnDisable` the component's state now asks for.
    void Reconcile();
    void Retire();

    SceneObject* _object = nullptr;
    std::uint64_t _serial = 0;
    int _order = 0;
    int _runningSinceFrame = 0;
    bool _isEnabled = true;
    bool _isWired = false;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _isRetiring = false;
    bool _isScheduled = false;
    bool _hadFirstFrame = false;
    bool _hasStartedRoutines = false;
    bool _wantsFrames = true;
    bool _wantsLateFrames = true;
};

} // namespace Engine
