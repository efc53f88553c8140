/*
 * Gives the objects on the match table their looks: outlines, verdict marks, the pulse on being
 * linked, and the card or emoji they show. `greenOutline` must be set, while the other marks are
 * skipped when empty.
 */
#include "game/minigames/match/match_game_object.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/services/haptic_helper.h"

namespace Jestrum::MatchGame {

using namespace Engine;

namespace {
void SetActiveIfAny(const Ref<SceneObject>& object, bool isActive) {
    if (object) {
        object->SetActive(isActive);
    }
}
} // namespace

void MatchGameObject::OnCreate() {
    // Kept from creation, because the scale read later could be that of a pulse under way.
    _normalScale = Object()->LocalScale();
}

void MatchGameObject::EnableGreenOutline(bool isShown) const {
    greenOutline->SetActive(isShown);
    for (const Ref<SceneObject>& verdict : {wrongOutline, correctMark, wrongMark}) {
        SetActiveIfAny(verdict, false);
    }
}

void MatchGameObject::ShowVerdict(bool isCorrect) const {
    greenOutline->SetActive(isCorrect);
    SetActiveIfAny(wrongOutline, !isCorrect);
    SetActiveIfAny(correctMark, isCorrect);
    SetActiveIfAny(wrongMark, !isCorrect);
}

void MatchGameObject::PlayScaleUpTween() {
    constexpr float PulseScale = 2.0F;
    Common::HapticHelper::Play(Common::HapticType::LightImpact);
    // A yoyo returns to the scale it started from. Without the reset, a pulse begun in the middle
    // of another would leave the object enlarged. Up and back take 0.6 seconds together.
    _scaleTween.Kill();
    Object()->SetLocalScale(_normalScale);
    _scaleTween = TweenScale(Object(), PulseScale, Duration).SetLoops(2, LoopType::Yoyo);
}

void MatchGameMemeObject::Init(const MemeCardHandle& card) const {
    memeCard->Initialize(card);
    // Takes away the outline and marks of the last game.
    EnableGreenOutline(false);
    memeCard->PlayOutlineEffect(true);
    memeCard->PlayShinyEffect(true);
}

void MatchGameEmojiObject::Init(const EmojiProperties& emoji) {
    emojiProperty = emoji;
    emojiSprite->sprite = emoji.emojiSprite;
    EnableGreenOutline(false);
}

} // namespace Jestrum::MatchGame
