/*
 * Draws the upgrade button of one room object as an ad offer or a price, or removes it at the top
 * level. It decides nothing about payment: the owner passes in a state, which selects the sprites
 * and starts or stops two endless animations, and clicks are handed back as an event. Showing and
 * hiding the canvas is separate from the state, so a hidden button can still be brought up to
 * date.
 */
#include "game/core/room/idle_unlockable_canvas.h"

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Jestrum::Idle {

using namespace Engine;

namespace {

constexpr Vec3 ShakeAngles{0.0F, 0.0F, 15.0F};
constexpr float ShakeDuration = 0.9F;
constexpr int ShakeVibrato = 7;
// With the shake of 0.9 seconds, this makes one shake every 3.4 seconds.
constexpr float ShakePause = 2.5F;

// Can be reached with a tween that was never started, as when a button's first state is a price
// the player can't pay.
void CompleteAndPause(const Tween& tween) {
    tween.Complete();
    tween.Pause();
}

} // namespace

void IdleUnlockableCanvas::OnCreate() {
    button->OnClick.Subscribe(this, [this] { OnButtonClicked.Raise(); });
}

void IdleUnlockableCanvas::SetState(UnlockableState newState) {
    switch (newState) {
    case UnlockableState::Rewarded: ShowAdOffer(rewardedSprite, rewardedPlayButtonSprite); break;
    case UnlockableState::AlwaysRewarded: ShowAdOffer(alwaysRewardedSprite, alwaysRewardedPlayButtonSprite); break;
    case UnlockableState::Sufficient: ShowPrice(true); break;
    case UnlockableState::InSufficient: ShowPrice(false); break;
    // Both animations loop forever, so they are stopped before the object goes. No other state
    // here makes the object active again.
    case UnlockableState::MaxedOut:
        StopArrowAnimation();
        StopShakeRewardedIcon();
        Object()->SetActive(false);
        break;
    default: throw ArgumentOutOfRangeError("newState", newState);
    }
}

void IdleUnlockableCanvas::ShowAdOffer(const SpriteHandle& background, const SpriteHandle& adIcon) {
    SetAdIconShown(true);
    buttonImage->SetSprite(background);
    arrowImage->SetSprite(arrowAvailableSprite);
    playButtonImage->SetSprite(adIcon);

    PlayArrowAnimation();
    PlayShakeRewardedIcon();
}

// Expects the number to be there already: the owner calls `SetPrice` before it passes either price
// state.
void IdleUnlockableCanvas::ShowPrice(bool isAffordable) {
    SetAdIconShown(false);
    buttonImage->SetSprite(isAffordable ? sufficientSprite : inSufficientSprite);
    arrowImage->SetSprite(isAffordable ? arrowAvailableSprite : arrowUnavailableSprite);
    moneyImage->SetSprite(isAffordable ? moneyAvailableSprite : moneyUnavailableSprite);

    if (isAffordable) {
        PlayArrowAnimation();
    } else {
        StopArrowAnimation();
    }
    // Stopped in both cases, since the icon it shakes is hidden beside a price.
    StopShakeRewardedIcon();
}

void IdleUnlockableCanvas::SetAdIconShown(bool isShown) {
    playButtonImage->Object()->SetActive(isShown);
    priceText->Object()->SetActive(!isShown);
    moneyImage->Object()->SetActive(!isShown);
}

void IdleUnlockableCanvas::SetPrice(int price) {
    priceText->SetText(std::to_string(price));
}

void IdleUnlockableCanvas::SetButtonIcon(SpriteHandle sprite) {
    buttonIcon->SetSprite(std::move(sprite));
}

void IdleUnlockableCanvas::SetButtonIconText(const std::string& text) {
    buttonIconText->SetText(text);
}

// Switches only the drawing; sprites and animations stay as the last state left them.
void IdleUnlockableCanvas::ShowCanvas() {
    canvas->SetEnabled(true);
}

void IdleUnlockableCanvas::HideCanvas() {
    canvas->SetEnabled(false);
}

void IdleUnlockableCanvas::PlayArrowAnimation() {
    // The tween is reused because a new one would start from wherever the arrow is. For a move of
    // 20 from 100, one made halfway at 110 would aim for 130 instead of 120.
    if (_arrowTween.IsActive()) {
        _arrowTween.Restart();
        return;
    }

    const Ref<SceneObject> arrow = arrowImage->Object();
    _arrowTween = TweenMoveY(arrow, arrow->Position().y + arrowTweenAmount, arrowTweenDuration)
                      .SetEase(arrowTweenEase)
                      .SetLoops(Tween::Forever, LoopType::Yoyo)
                      .SetKeepAlive();
}

void IdleUnlockableCanvas::StopArrowAnimation() {
    CompleteAndPause(_arrowTween);
}

// Added money can set the same state again and again while the store is open. A running shake is
// therefore left alone, and only a stopped one restarts.
void IdleUnlockableCanvas::PlayShakeRewardedIcon() {
    if (!_shakeSeq.IsActive()) {
        _shakeSeq = Sequence::Create(Object())
                        .Append(TweenPunchRotation(playButtonImage->Object(), ShakeAngles, ShakeDuration, ShakeVibrato))
                        .AppendInterval(ShakePause);
        _shakeSeq.SetLoops(Tween::Forever).SetKeepAlive();
    } else if (!_shakeSeq.IsPlaying()) {
        _shakeSeq.Restart();
    }
}

void IdleUnlockableCanvas::StopShakeRewardedIcon() {
    CompleteAndPause(_shakeSeq);
}

} // namespace Jestrum::Idle
