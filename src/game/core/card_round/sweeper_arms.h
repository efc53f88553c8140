#pragma once

#include "engine/scene/scene_object.h"

namespace Jestrum::CardTradeMiniGame {

/// The player's two arms, which close around the cards on the table and pull them in. They stay where a sweep leaves
/// them until their object is switched off.
class SweeperArms : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> leftArm;
    Engine::Ref<Engine::SceneObject> rightArm;
    float horizontalMoveTime = 0.35F;
    float verticalMoveTime = 1.5F;

    /// Returns the seconds that the sweep takes.
    float StartSweeping();

private:
    void OnCreate() override;
    void OnDisable() override;

    void PullIn();

    Engine::Vec3 _leftRest;
    Engine::Vec3 _rightRest;
};

} // namespace Jestrum::CardTradeMiniGame
