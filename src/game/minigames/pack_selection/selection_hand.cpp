/*
 * Slides the hand at constant speed to its target plus `offset`.
 */
#include "game/minigames/pack_selection/selection_hand.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace Jestrum::PackSelectionGame {

void SelectionHand::OnCreate() {
    Object()->SetLocalPosition(startLocalPos);
}

void SelectionHand::MoveToPosition(Engine::Vec3 localPosition) {
    const Engine::Vec3 target = localPosition + offset;
    // Six units at a speed of 2 take 3 seconds; the speed must be above zero.
    const float seconds = glm::distance(Object()->LocalPosition(), target) / movementSpeed;

    // Otherwise an unfinished move would compete for the position.
    _movementTween.Kill();
    _movementTween = Engine::TweenLocalMove(Object(), target, seconds).SetEase(Engine::Ease::Linear);
}

} // namespace Jestrum::PackSelectionGame
