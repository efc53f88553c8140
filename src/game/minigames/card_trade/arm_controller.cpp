/*
 * Plays a button press as a chain in which the end of each tween starts the next step. Press moves
 * the arm to the button, PressAnim strikes while the button dips, and ReturnDefaultPosition brings
 * the arm home and raises OnArmAnimCompleted. The arm's tweens are tied to its object, so killing
 * that object's tweens breaks the chain wherever it stands.
 */
#include "game/minigames/card_trade/arm_controller.h"

#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

void ButtonController::Dip(const Ref<SceneObject>& button) const {
    constexpr float DipDuration = 0.25F;
    constexpr float SwellDuration = 0.15F;
    constexpr float SwollenDuration = 0.6F;
    constexpr float ShrinkDuration = 0.25F;

    // A dip or a swell that began from the middle of another would leave the button sunk or swollen.
    CompleteTweens(button);
    // The negative height turns the jump into a dip: with 0.125 the button sinks that far and ends
    // where it began.
    TweenLocalJump(button, button->LocalPosition(), -pressHeight, 1, DipDuration);
    if (popScale > 1.0F) {
        // Read after CompleteTweens, so it is the true resting scale and not one from the middle
        // of a swell.
        const Vec3 rest = button->LocalScale();
        Sequence::Create(button)
            .Append(TweenScale(button, rest * popScale, SwellDuration).SetEase(Ease::OutBack))
            .AppendInterval(SwollenDuration)
            .Append(TweenScale(button, rest, ShrinkDuration));
    }
    Common::HapticHelper::Play(Common::HapticType::MediumImpact);
}

void ButtonController::Retract() const {
    constexpr float RetractDuration = 0.25F;
    TweenScale(Object(), 0.0F, RetractDuration).SetEase(Ease::InBack).OnComplete([object = Object()] {
        object->SetActive(false);
    });
}

void ButtonController::Restore() const {
    // A Retract may still be shrinking the object, and its completion would switch the buttons off
    // again after they were put back.
    KillTweens(Object());
    Object()->SetLocalScale(_restScale);
    Object()->SetActive(true);
}

void ArmController::OnDisable() {
    // OnEnable puts the arm back at rest, and a tween left over from before would pull it away
    // again.
    KillTweens(Object());
}

void ArmController::OnFrame() {
    if (Input::WasKeyReleased(Key::Q)) {
        Cancel();
    } else if (Input::WasKeyReleased(Key::W)) {
        More();
    } else if (Input::WasKeyReleased(Key::E)) {
        Accept();
    }
}

void ArmController::Press(const Ref<SceneObject>& button, Dip dip) {
    KillTweens(Object());
    TweenMove(Object(), button->Position(), moveTime).SetEase(Ease::InSine).OnComplete([this, dip] { PressAnim(dip); });
}

void ArmController::PressAnim(Dip dip) {
    const auto hit = [] { SoundManager::Instance()->PlayRandomHandHit(); };
    hit();
    DelayedCall(Object(), pressTime, hit).SetUnscaled();
    std::invoke(dip, *buttonController);

    // One pressTime for each strike: two strikes at 0.2 seconds take 0.4.
    const float duration = pressTime * static_cast<float>(pressCount);
    TweenLocalJump(Object(), Object()->LocalPosition(), -pressHeight, pressCount, duration).OnComplete([this] {
        ReturnDefaultPosition();
    });
}

void ArmController::ReturnDefaultPosition() {
    TweenLocalMove(Object(), _defaultPos, moveTime).SetEase(Ease::OutCubic).OnComplete([this] {
        OnArmAnimCompleted.Raise();
    });
}

} // namespace Jestrum::CardTradeMiniGame
