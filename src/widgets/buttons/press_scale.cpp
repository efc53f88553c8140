/*
 * Sets a target factor on a state change and closes in on it each frame. Attach has to come first,
 * as Apply writes through the stored object.
 */
#include "widgets/buttons/press_scale.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

void PressScale::Attach(Engine::SceneObject& object) {
    _object = &object;
    _originalScale = object.LocalScale();
}

void PressScale::Aim(Engine::SelectionState state, bool instant, float pressFactor) {
    _targetScaleFactor = state == Engine::SelectionState::Pressed ? pressFactor : 1.0F;
    if (instant) {
        Apply(_targetScaleFactor);
    }
}

void PressScale::Step(float rate) {
    if (_currentScaleFactor != _targetScaleFactor) {
        // At the default rate a 0.01 s frame closes 0.2 of the gap: 1 towards 0.92 gives 0.984.
        const float factor = Engine::Lerp(_currentScaleFactor, _targetScaleFactor, rate * Engine::Time::Delta());
        // Landing exactly on the target is what lets the comparison above stop the writes.
        Apply(Engine::Approximately(factor, _targetScaleFactor) ? _targetScaleFactor : factor);
    }
}

void PressScale::Apply(float factor) {
    _currentScaleFactor = factor;
    _object->SetLocalScale(_originalScale * factor);
}

} // namespace Tovarin::UI::Widgets
