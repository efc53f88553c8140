/*
 * Starts an endless swipe tween whenever the object is switched on and kills it when it is
 * switched off, with the caption following along.
 */
#include "game/screens/overlays/swipe_tutorial.h"

#include "engine/ui/ui_tweens.h"

namespace Jestrum::UI {

void SwipeTutorial::OnEnable() {
    const Engine::Ref<Engine::RectTransform> rect = Engine::RectOf(*this);
    // The last tween was killed wherever the hand happened to be, so each run has to begin by
    // going back to the start.
    rect->SetAnchoredPosition(startPoint);
    _movementTween = Engine::TweenAnchoredPosition(rect, endPoint, duration)
                         .SetEase(Engine::Ease::OutSine)
                         .SetLoops(Engine::Tween::Forever);
    ShowCaption(true);
}

void SwipeTutorial::OnDisable() {
    _movementTween.Kill();
    ShowCaption(false);
}

void SwipeTutorial::ShowCaption(bool isShown) const {
    if (caption) {
        caption->SetActive(isShown);
    }
}

} // namespace Jestrum::UI
