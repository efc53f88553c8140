#pragma once

#include "engine/scene/component.h"

namespace Jestrum {

/// Makes its object, which shows a sprite, float up, shrink, fade and remove itself.
class PopUpTextObject : public Engine::Component {
private:
    void OnCreate() override { StartRoutine(FloatAway()); }

    Engine::Routine FloatAway();
};

} // namespace Jestrum
