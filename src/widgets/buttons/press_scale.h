#pragma once

#include "engine/ui/selectable.h"

namespace Tovarin::UI::Widgets {

/// The squash of a pressed control: its object's scale chases a factor of the scale that it was created with.
class PressScale {
public:
    static constexpr float DefaultFactor = 0.92F;
    static constexpr float DefaultRate = 20.0F;

    void Attach(Engine::SceneObject& object);
    void Aim(Engine::SelectionState state, bool instant, float pressFactor = DefaultFactor);
    /// Closes `rate` times the frame's length of the remaining gap. At rest it leaves the scale to others.
    void Step(float rate = DefaultRate);

private:
    void Apply(float factor);

    Engine::SceneObject* _object = nullptr;
    Engine::Vec3 _originalScale{1.0F};
    float _targetScaleFactor = 1.0F;
    float _currentScaleFactor = 1.0F;
};

} // namespace Tovarin::UI::Widgets
