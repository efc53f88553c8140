/*
 * Keeps the running points of both sides and shows them in one of two forms, a single shared
 * slider with counters or a pair of old-style bars, as a debug option decides. Everything arrives
 * through UI events subscribed on the first frame: showing, adding points and resetting. The
 * points passed in are increments, and the totals live here until ResetPoints clears them.
 */
#include "game/core/card_round/screen/funny_bar_ui.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/card_round/screen/funny_bar_old.h"
#include "game/core/data/debug_options.h"
#include "game/core/events/ui_event_system.h"

using Jestrum::DebugOptions;
using Jestrum::UIEventSystem;

namespace {

/// Each side pulls with this much from the start, so that the first card does not move the bar all the way.
constexpr int HeadStart = 30;
constexpr Engine::Vec3 EmojiTurnShake{40.0F};
constexpr Engine::Vec3 EmojiScaleShake{1.0F};
constexpr float RestingArrowAlpha = 0.5F;

void CountUp(const Engine::Ref<Engine::Text>& counter, int from, int to, float duration) {
    const auto show = [counter](float points) {
        // A total below zero is displayed as 0, though the stored total stays negative.
        counter->SetText(std::to_string(std::max(static_cast<int>(points), 0)));
    };

    // An earlier count that is still running would keep writing its own numbers. The new one
    // begins at the previous total, even if the display had not reached it yet.
    Engine::KillTweens(counter);
    show(static_cast<float>(from));
    Engine::TweenValue(counter, static_cast<float>(from), static_cast<float>(to), duration, show);
}

} // namespace

void FunnyBarUI::OnFirstFrame() {
    UIEventSystem::OnShowFunnyBar.Subscribe(this, &FunnyBarUI::Show);
    UIEventSystem::OnSetFunnyBarValues.Subscribe(this, &FunnyBarUI::SetPoints);
    UIEventSystem::OnResetFunnyBar.Subscribe(this, &FunnyBarUI::ResetPoints);

    ResetPoints();
    HideAllFunnyBars();
}

void FunnyBarUI::HideAllFunnyBars() {
    Object()->SetActive(false);
    playerOldFunnyBar->Show(false);
    opponentOldFunnyBar->Show(false);
}

void FunnyBarUI::Show(bool show) {
    // Read on each call, so at most one form is visible and a changed option takes effect the next
    // time the bar is shown or hidden.
    const bool isOldForm = DebugOptions::IsOldFunnyBarUI;
    playerOldFunnyBar->Show(show && isOldForm);
    opponentOldFunnyBar->Show(show && isOldForm);
    Object()->SetActive(show && !isOldForm);
}

void FunnyBarUI::SetPoints(int playerAdd, int opponentAdd, float duration) {
    // The old bars fill at their own fixed pace, so the duration is not used here, and the
    // counters are left alone.
    if (DebugOptions::IsOldFunnyBarUI) {
        _playerPoint += playerAdd;
        _opponentPoint += opponentAdd;
        FillOldBars();
        return;
    }

    SetPlayerPoint(playerAdd, duration);
    SetOpponentPoint(opponentAdd, duration);
    FillLaughBar(duration);
}

void FunnyBarUI::SetPlayerPoint(int added, float duration) {
    _playerPoint += added;
    CountUp(playerPointText, _playerPoint - added, _playerPoint, duration);
}

void FunnyBarUI::SetOpponentPoint(int added, float duration) {
    _opponentPoint += added;
    CountUp(opponentPoint, _opponentPoint - added, _opponentPoint, duration);
}

void FunnyBarUI::ResetPoints() {
    _playerPoint = 0;
    _opponentPoint = 0;

    playerOldFunnyBar->ResetBar();
    opponentOldFunnyBar->ResetBar();

    CountUp(playerPointText, 0, 0, 0.0F);
    CountUp(opponentPoint, 0, 0, 0.0F);
    FillLaughBar(0.0F);
    // Has to come last, because FillLaughBar lights an arrow even when nothing moves. The slider
    // itself is left at 30 / 60, the middle.
    DisableMoveParticles();
}

void FunnyBarUI::SetOldFunnyBarUIText(const std::string& opponentName) {
    opponentOldFunnyBar->SetText(opponentName);
}

void FunnyBarUI::FillOldBars() {
    // Held to at least 1 to keep the division valid. With a maximum of 150, 45 points fill 0.3 of
    // the bar.
    const auto fullValue = static_cast<float>(std::max(DebugOptions::OldFunnyBarMaxNumber, 1));
    playerOldFunnyBar->SetBarFill(static_cast<float>(_playerPoint) / fullValue);
    opponentOldFunnyBar->SetBarFill(static_cast<float>(_opponentPoint) / fullValue);
}

void FunnyBarUI::FillLaughBar(float duration) {
    // The head start counts once for each side: at 60 points to 0 the player holds 90 / 120 = 0.75
    // of the bar instead of all of it.
    const auto allPoints = static_cast<float>(_playerPoint + _opponentPoint + 2 * HeadStart);
    const float share = Engine::InverseLerp(0.0F, allPoints, static_cast<float>(_playerPoint + HeadStart));

    DisableMoveParticles();
    // Must be decided before the slider moves, as it compares the present value with the target.
    // An unchanged share picks the left arrow.
    const Engine::Ref<Engine::Image> arrow = slider->Value() < share ? goingRight : goingLeft;
    arrow->Object()->SetActive(true);

    // The slider stops where it is and goes on from there, while the emoji's shake is finished so
    // that the next one starts from its resting pose.
    Engine::KillTweens(slider);
    Engine::CompleteTweens(emoji);
    // Without a duration the value is set at once, with no shake and no fade.
    if (duration <= 0.0F) {
        slider->SetValue(share);
        return;
    }

    Engine::TweenShakeRotation(emoji, EmojiTurnShake, duration);
    Engine::TweenShakeScale(emoji, EmojiScaleShake, duration);
    Engine::TweenFade(arrow, RestingArrowAlpha, duration);
    Engine::TweenSlider(slider, share, duration).SetEase(Engine::Ease::OutCubic);
}

void FunnyBarUI::DisableMoveParticles() {
    for (const auto& arrow : {goingRight, goingLeft}) {
        // Stopped before the alpha is restored, or a running fade would dim the arrow again. Full
        // alpha is where the next fade starts.
        Engine::KillTweens(arrow);
        arrow->SetAlpha(1.0F);
        arrow->Object()->SetActive(false);
    }
}
