#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Jestrum::PackSelectionGame {

/// The hand that points at the row of packs.
class SelectionHand : public Engine::Component {
public:
    /// From what it points at to the hand.
    Engine::Vec3 offset;
    Engine::Vec3 startLocalPos;
    /// Units a second.
    float movementSpeed = 1.0F;

    void MoveToPosition(Engine::Vec3 localPosition);

private:
    void OnCreate() override;

    Engine::Tween _movementTween;
};

} // namespace Jestrum::PackSelectionGame
