/*
 * Animates one bar: it springs up from nothing, fills towards a given share and shakes its emoji
 * along the way. Tweens still running from an earlier call are dealt with before new ones start.
 */
#include "game/core/card_round/screen/funny_bar_old.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Jestrum::UI {
namespace {

constexpr float AppearDuration = 0.6F;
constexpr float FillDuration = 2.0F;
constexpr Engine::Vec3 EmojiShake{15.0F};

} // namespace

void FunnyBarOld::Show(bool show) {
    if (show == Object()->IsActiveSelf()) {
        return;
    }

    Object()->SetActive(show);
    if (show) {
        ResetBar();
        Object()->SetLocalScale(0.0F);
        // Grows back to the scale recorded on creation, overshooting it briefly.
        Engine::TweenScale(Object(), _defaultScale, AppearDuration).SetEase(Engine::Ease::OutBack);
    }
}

void FunnyBarOld::SetBarFill(float fill) {
    Engine::KillTweens(fillSlider);
    Engine::TweenSlider(fillSlider, fill, FillDuration);

    // Completed rather than killed, so the new shake starts from the emoji's resting angle and not
    // from a tilt.
    Engine::CompleteTweens(emojiImage);
    Engine::TweenShakeRotation(emojiImage, EmojiShake, FillDuration);
}

void FunnyBarOld::ResetBar() {
    // A running fill would overwrite the zero.
    Engine::KillTweens(fillSlider);
    fillSlider->SetValue(0.0F);
}

void FunnyBarOld::SetText(const std::string& name) {
    nameText->SetText(name);
}

} // namespace Jestrum::UI
