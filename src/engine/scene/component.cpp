/*
 * Turns the state of a component into hook calls. Code that changes a flag then calls `Reconcile`,
 * which compares what should run with `_isRunning` and acts only on a difference, so repeating it
 * does nothing. `Retire` ends a component through the same path.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace Engine {

void Component::SetEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    Reconcile();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !_object->IsActiveInHierarchy()) {
        return {};
    }
    _hasStartedRoutines = true;
    return Routines::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasStartedRoutines, false)) {
        Routines::StopAllOf(*this);
    }
}

void Component::Reconcile() {
    const auto isObjectOn = [this] { return _isWired && !_isRetiring && _object->IsActiveInHierarchy(); };

    if (!_isCreated && isObjectOn()) {
        // Set before the hook, so that a `Reconcile` from inside `OnCreate` does not create twice.
        _isCreated = true;
        RunLogged([this] { OnCreate(); });
    }

    // `OnCreate` may have switched the object off or destroyed it, so the state is read again.
    const bool shouldRun = isObjectOn() && _isEnabled;
    if (shouldRun == _isRunning) {
        return;
    }
    _isRunning = shouldRun;
    if (shouldRun) {
        _runningSinceFrame = Time::FrameCount();
        Scene::Schedule(*this);
        RunLogged([this] { OnEnable(); });
    } else {
        RunLogged([this] { OnDisable(); });
    }
}

void Component::Retire() {
    if (std::exchange(_isRetiring, true)) {
        return;
    }
    // With `_isRetiring` set this can only disable; a component that never woke is not created
    // now.
    Reconcile();
    if (_isCreated) {
        RunLogged([this] { OnDestroy(); });
    }
    // Comes last to catch routines that these hooks started.
    StopAllRoutines();
}

} // namespace Engine
