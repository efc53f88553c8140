/*
 * Sweeps in two stages: the arms close sideways at constant speed, then both are pulled along z.
 * Switching the object off stops either stage and puts the arms back at the local positions read
 * on creation, ready for the next sweep.
 */
#include "game/core/card_round/sweeper_arms.h"

#include "engine/tween/transform_tweens.h"

namespace Jestrum::CardTradeMiniGame {
namespace {

constexpr float ClosingDistance = 2.83F;
constexpr float PulledInZ = -4.0F;

} // namespace

void SweeperArms::OnCreate() {
    _leftRest = leftArm->LocalPosition();
    _rightRest = rightArm->LocalPosition();
}

void SweeperArms::OnDisable() {
    for (const auto& [arm, rest] : {std::pair(leftArm, _leftRest), std::pair(rightArm, _rightRest)}) {
        if (arm) {
            Engine::KillTweens(arm);
            arm->SetLocalPosition(rest);
        }
    }
}

float SweeperArms::StartSweeping() {
    Engine::TweenMoveX(leftArm, leftArm->Position().x + ClosingDistance, horizontalMoveTime)
        .SetEase(Engine::Ease::Linear);
    // Both arms take equally long, so the right one's completion starts the second stage for both.
    Engine::TweenMoveX(rightArm, rightArm->Position().x - ClosingDistance, horizontalMoveTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { PullIn(); });
    // 0.35 + 1.5 = 1.85 seconds with the default times.
    return horizontalMoveTime + verticalMoveTime;
}

void SweeperArms::PullIn() {
    Engine::TweenMoveZ(leftArm, PulledInZ, verticalMoveTime);
    Engine::TweenMoveZ(rightArm, PulledInZ, verticalMoveTime);
}

} // namespace Jestrum::CardTradeMiniGame
