/*
 * Draws a prize by weight and turns the wheel from the piece under the pointer to the drawn one.
 * The prize is fixed when SpinWheelToRandom returns, so a caller can read the drawn piece and
 * cards while the wheel still turns; the end of the tween raises the event. It also makes the
 * drawn piece the start of the next spin, which keeps the index in step with the visible turn. The
 * pointer's ticks have no part in the result.
 */
#include "game/screens/wheel/wheel_of_fortune.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "game/screens/wheel/wheel_piece.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"

namespace Jestrum::WheelOfFortune {
namespace {

namespace Extensions = Tovarin::Utility::GenericUtilities::Extensions;

constexpr int FullTurn = 360;
constexpr float OffScreenX = 1500.0F;

Rarity CatalogRarity(CardRarity rarity) {
    switch (rarity) {
    case CardRarity::Common: return Rarity::Common;
    case CardRarity::Rare: return Rarity::Rare;
    case CardRarity::Epic: return Rarity::Epic;
    }
    throw Engine::ArgumentOutOfRangeError("cardRarity", rarity);
}

} // namespace

void WheelOfFortuneSelector::SetActive(bool isActive) {
    _isActive = isActive;
    Object()->Get<Engine::Collider>()->reportsContacts = isActive;
}

void WheelOfFortuneSelector::OnHit() {
    Common::HapticHelper::Play(Common::HapticType::SoftImpact);
    SoundManager::Instance()->PlayOpponentSearching();
    if (flick) {
        flick->Restart();
    }
}

void WheelOfFortuneSelector::OnContact(Engine::Collider& /*other*/) {
    if (_isActive) {
        OnHit();
    }
}

void WheelOfFortune::SetRandomPos() {
    _initialPiece = Engine::Random::Range(0, PieceCount());
    Extensions::SetEulerAnglesZ(*wheel, AngleOf(_initialPiece));
}

int WheelOfFortune::ChooseRandomPiece() {
    std::vector<int> tickets;
    for (int piece = 0; piece < PieceCount(); ++piece) {
        // One ticket per point of weight: weights 3, 0 and 1 give the tickets 0, 0, 0, 2. A
        // negative weight counts as zero.
        tickets.insert(tickets.end(), std::max(wheelPieces[piece]->ChanceMultiplier(), 0), piece);
    }
    // A wheel without pieces also ends here, before SpinWheelToRandom can take a remainder by
    // zero.
    if (tickets.empty()) {
        throw Engine::Error("No piece of the wheel '{}' has a chance", Object()->name);
    }

    _chosenPiece = Korvath::Utilities::Extensions::GetRandom(tickets);
    return _chosenPiece;
}

void WheelOfFortune::SpinWheelToRandom() {
    // Adding PieceCount keeps the remainder from going negative. From piece 6 to piece 1 of 8 this
    // is (1 - 6 + 8) % 8 = 3 steps, and the wheel turns 3 * 45 + 2 * 360 = 855 degrees. Drawing
    // the same piece again gives 0 steps and just the two full turns.
    const int steps = (ChooseRandomPiece() - _initialPiece + PieceCount()) % PieceCount();
    _drawnCards.clear();
    if (DrawnPiece().Type() == WheelPieceType::Card) {
        OpenCard(DrawnPiece());
    }
    Engine::TweenSpin(wheel, {0.0F, 0.0F, AngleOf(steps) + TurnCount * FullTurn}, TurnDuration)
        .SetEase(spinCurve)
        .OnComplete([this] { OnSpinEnded(); });
}

void WheelOfFortune::ShowWheel() {
    Engine::TweenLocalMoveX(Object(), 0.0F, SlideDuration).SetEase(Engine::Ease::OutBack);
}

void WheelOfFortune::HideWheel() {
    Engine::TweenLocalMoveX(Object(), -OffScreenX, SlideDuration).SetEase(Engine::Ease::InBack);
}

void WheelOfFortune::ResetPosition() {
    Extensions::SetLocalPositionX(*Object(), OffScreenX);
}

float WheelOfFortune::AngleOf(int pieces) const {
    // Integer division, so 8 pieces get 45 degrees each; the max avoids a division by zero on an
    // empty wheel.
    const int wholeDegreesPerPiece = FullTurn / std::max(PieceCount(), 1);
    return static_cast<float>(pieces * wholeDegreesPerPiece);
}

const WheelPiece& WheelOfFortune::DrawnPiece() const {
    return *wheelPieces.at(static_cast<std::size_t>(_chosenPiece));
}

void WheelOfFortune::OnSpinEnded() {
    // Set before the event is raised, so that a listener that spins again would start from the
    // right piece.
    _initialPiece = _chosenPiece;

    const WheelPiece& piece = DrawnPiece();
    switch (piece.Type()) {
    case WheelPieceType::Coin: return OnWheelCompletedWithMoney.Raise(piece.AddAmount());
    case WheelPieceType::Card: return OnWheelCompletedWithCards.Raise(_drawnCards);
    }
    throw Engine::ArgumentOutOfRangeError("type", piece.Type());
}

void WheelOfFortune::OpenCard(const WheelPiece& piece) {
    CardList cards = CollectionController::Instance()->AllCards(CatalogRarity(piece.CardRarity()));
    Extensions::Shuffle(cards);

    // Taking the front of the shuffled list means that no entry is drawn twice.
    for (int i = 0; i < piece.CardAmount(); ++i) {
        _drawnCards.push_back(cards.at(i)->id);
    }
}

} // namespace Jestrum::WheelOfFortune
