/*
 * Moves a single memory card by tweens and tracks whether it is open and may be tapped. The flags
 * change at once while the tweens are still running, so the caller must wait out the times that it
 * passes in. SetDefaultTransform has to run before Close or Reset, as both return to the place it
 * stores.
 */
#include "game/minigames/card_memory/memory_card.h"

#include "engine/tween/transform_tweens.h"

namespace Jestrum::CardMemoryMiniGame {

using namespace Engine;

namespace {
constexpr float ShakeStrength = 0.12F;
constexpr int ShakeVibrato = 15;
constexpr float UpperCardLift = 0.1F;
} // namespace

void MemoryCard::SetDefaultTransform() {
    _defaultPosition = Object()->LocalPosition();
    Object()->SetLocalEuler(CardAngles::FaceDown);
}

void MemoryCard::Open(float time, float height) {
    KillTweens(Object());
    TweenLocalMoveY(Object(), height, time).SetEase(Ease::OutCubic);
    TweenLocalRotate(Object(), Euler(CardAngles::FaceUp), time).SetEase(Ease::InQuad);
    _isOpen = true;
}

void MemoryCard::Close(float time) {
    KillTweens(Object());
    // The whole position, as a shake that was cut short leaves the card beside its place.
    TweenLocalMove(Object(), {_defaultPosition.x, 0.0F, _defaultPosition.z}, time).SetEase(Ease::InCubic);
    TweenLocalRotate(Object(), Euler(CardAngles::FaceDown), time).SetEase(Ease::OutQuad);
    _isOpen = false;
}

void MemoryCard::FalseAnim(float time) const {
    KillTweens(Object());
    TweenShakePosition(Object(), Vec3(ShakeStrength), time, ShakeVibrato);
}

void MemoryCard::Merge(float time, bool isUpper) {
    // Stays off until Reset, so a found card can't be picked again.
    _isTouchable = false;
    // Both cards go to the middle of the parent, at x and z of zero, so the lift keeps them apart:
    // from a height of 0.5 the upper one goes to 0.6.
    const float height = Object()->LocalPosition().y + (isUpper ? UpperCardLift : 0.0F);
    TweenLocalMove(Object(), Axis::Up * height, time).SetEase(Ease::OutCubic);
}

void MemoryCard::MoveAside(Vec3 place, float time) const {
    TweenLocalMove(Object(), {place.x, Object()->LocalPosition().y, place.z}, time).SetEase(Ease::InOutSine);
    TweenScale(Object(), asideScale, time).SetEase(Ease::InOutSine);
}

void MemoryCard::MoveDown(float amount, float time) const {
    // Measured from the present height, so a merged pair stays stacked: lowered by 0.5, cards at
    // 0.5 and 0.6 end at 0 and 0.1.
    TweenLocalMoveY(Object(), Object()->LocalPosition().y - amount, time).SetEase(Ease::InCubic);
}

void MemoryCard::Reset() {
    KillTweens(Object());
    Object()->SetLocalPosition(_defaultPosition);
    Object()->SetLocalEuler(CardAngles::FaceDown);
    Object()->SetLocalScale(1.0F);
    _isTouchable = true;
    _isOpen = false;
    PlayOutlineEffect(false);
    PlayShinyEffect(false);
}

} // namespace Jestrum::CardMemoryMiniGame
