/*
 * Reads the pointer once a frame and carries one card through press, drag and release. A press on
 * a card lifts it, holding moves it, and letting go either throws it through the trade handler or
 * flies it back to its place. `_selectedCard` is the whole drag state: while it is null a press
 * may also hit a button.
 */
#include "game/minigames/card_trade/trade_input_handler.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/flow/game_manager.h"
#include "utilities/input_handler.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

using Tovarin::Utility::GenericUtilities::InputHandler;

namespace {
constexpr float TouchReach = 20.0F;
constexpr float LiftHeight = 0.5F;
constexpr float LiftDuration = 0.2F;
constexpr float FlightBackDuration = 0.25F;

constexpr std::pair<std::string_view, ButtonType> ButtonTags[] = {
    {"Accept", ButtonType::Accept}, {"More", ButtonType::More}, {"Cancel", ButtonType::Cancel}};
} // namespace

void TradeInputHandler::Reset() {
    _selectedCard = nullptr;
    _thrownCount = 0;
}

void TradeInputHandler::OnFrame() {
    // A card that is held when one of these conditions sets in stays selected, and its drag or
    // release goes on in the first frame that passes again.
    if (!GameManager::Instance()->IsInternetConnectionActive() || !tradeHandler->IsPlayerTurn() ||
        _flightBack.IsActive()) {
        return;
    }
    if (!_selectedCard) {
        TouchBegan();
    } else if (InputHandler::GetMouseButton()) {
        MoveCard();
    } else {
        // Also when the finger was lifted while touches were being ignored.
        ReleaseCard();
    }
}

void TradeInputHandler::TouchBegan() {
    if (!InputHandler::GetMouseButtonDown() || !InputHandler::IsPointerOverWorld()) {
        return;
    }
    RaycastHit hit;
    // The card layer is tested first, so a hit on an untouchable card also ends the press and no
    // button behind it is reached.
    if (InputHandler::RaycastWithMousePosition(hit, TouchReach, layerMaskCard)) {
        if (const Ref<TradeCard> card = hit.object->Get<TradeCard>(); card->IsTouchable()) {
            GetCard(card);
        }
    } else if (InputHandler::RaycastWithMousePosition(hit, TouchReach, layerMaskButton)) {
        for (const auto& [tag, type] : ButtonTags) {
            if (hit.object->tag == tag) {
                tradeHandler->PlayerClickedButton(type);
            }
        }
    }
}

void TradeInputHandler::GetCard(const Ref<TradeCard>& card) {
    OnFirstCardSelected.Raise();
    const Ref<SceneObject> object = card->Object();
    // A card that is still sliding into the fan belongs where the slide ends.
    CompleteTweens(object);
    _selectedCard = card;
    // Taken after the slide has ended and before the lift starts, so that a missed drop returns to
    // the fan and not to a point in mid-air.
    _defaultPos = object->Position();
    TweenLocalMoveY(object, object->LocalPosition().y + LiftHeight, LiftDuration);
}

void TradeInputHandler::MoveCard() const {
    // Screen up becomes depth on the table and the height stays as it is. At a speed of 0.4, half
    // an inch moves the card 0.2 units.
    const Vec2 move = InputHandler::DeltaMouseInchesPosition() * dragSpeed;
    SceneObject& object = *_selectedCard->Object();
    object.SetPosition(object.Position() + Vec3(move.x, 0.0F, move.y));
}

void TradeInputHandler::ReleaseCard() {
    const Ref<TradeCard> card = std::exchange(_selectedCard, nullptr);
    // A quick release can come within the lift's 0.2 seconds, and that tween would pull against
    // the flight that follows.
    KillTweens(card->Object());

    RaycastHit hit;
    if (InputHandler::RaycastWithMousePosition(hit, TouchReach, layerMaskTable)) {
        ThrowCard(card, hit.point);
    } else {
        _flightBack = TweenMove(card->Object(), _defaultPos, FlightBackDuration);
    }
}

void TradeInputHandler::ThrowCard(const Ref<TradeCard>& card, Vec3 hitPoint) {
    // The clamp works on each axis by itself, so `leftDown` must not exceed `rightUp` on any of
    // them. The clamped height is then replaced: the third card, with a count of 2, lies 0.02
    // above the corner.
    Vec3 target = glm::clamp(hitPoint, leftDown->Position(), rightUp->Position());
    target.y = leftDown->Position().y + PileStep * static_cast<float>(_thrownCount);
    if (_thrownCount++ == 0) {
        OnFirstThrown.Raise();
    }
    tradeHandler->PlayerThrow(card, target);
}

} // namespace Jestrum::CardTradeMiniGame
