/*
 * Turns a press on the card into a selection or a play, and moves the card between its rest pose
 * and a raised one. Each frame checks the two input flags, then the press, then a ray from the
 * pointer; the events tell the listeners what happened.
 */
#include "game/core/card_round/player_card.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_events.h"
#include "game/core/data/debug_options.h"

namespace Jestrum {
namespace {

constexpr float RaiseDuration = 0.5F;
constexpr float RaiseTowardsViewer = 0.2F;
constexpr float RaiseUpwards = 0.4F;

} // namespace

void PlayerCard::OnCreate() {
    localPos = Object()->LocalPosition();
    localRot = Object()->LocalRotation();
}

void PlayerCard::OnFrame() {
    if (_isClickable && _isInputActive && Engine::Input::WasPressed() && IsUnderFinger()) {
        OnCardClicked();
    }
}

bool PlayerCard::IsUnderFinger() const {
    // A press on the interface must not reach a card lying behind it.
    if (Engine::UiEvents::IsPointerOverUi()) {
        return false;
    }

    const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay(Engine::Input::PointerPosition());
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Raycast(ray);
    return hit && hit->object == Object();
}

// Nothing here sets isSelected: a listener of CardSelected has to do it, or a second tap would
// select again instead of playing.
void PlayerCard::OnCardClicked() {
    if (DebugOptions::IsCardPlaySingleTap || isSelected) {
        CardPlayed.Raise(*this);
        // Cleared after the event, so the listeners still find the card clickable and can move it,
        // and whatever they set, it ends unclickable.
        _isClickable = false;
    } else {
        CardSelected.Raise(*this);
    }
}

void PlayerCard::CardMoveUp() {
    // The offset is along the card's own axes and starts from the rest position, not the current
    // one, so repeated calls do not add up. With no rotation it is (0, 0.2, -0.4).
    MoveTo(localPos + localRot * Engine::Vec3(0.0F, RaiseTowardsViewer, -RaiseUpwards));
}

void PlayerCard::MoveTo(Engine::Vec3 localPosition) {
    if (_isClickable) {
        // Two moves running at once would fight over the position.
        KillMoveUpTween();
        _moveUpTween = Engine::TweenLocalMove(Object(), localPosition, RaiseDuration);
    }
}

} // namespace Jestrum
