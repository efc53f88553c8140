/*
 * Switches its object on and restarts the animation when the cue is raised, and puts both to rest
 * at the next touch.
 */
#include "game/screens/card_pack/gesture_hint.h"

#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"
#include "utilities/input_handler.h"

namespace Jestrum {

void GestureHint::WaitFor(Engine::Event<>& cue, Engine::Vec2 startPosition) {
    cue.Subscribe(this, &GestureHint::Show);
    rectTransform->SetAnchoredPosition(startPosition);
    Object()->SetActive(false);
}

void GestureHint::Show() {
    Object()->SetActive(true);
    tutorialTween->Restart();
}

void GestureHint::Hide() {
    tutorialTween->Pause();
    Object()->SetActive(false);
}

void GestureHint::OnFrame() {
    if (Tovarin::Utility::GenericUtilities::InputHandler::GetMouseButton()) {
        // Hidden before the call, so that an override finds the hint already off.
        Hide();
        OnDismissed();
    }
}

} // namespace Jestrum
