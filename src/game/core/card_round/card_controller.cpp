// The game's set-up and the player's hand. The turn is in card_controller_turn.cpp.

#include "game/core/card_round/card_controller.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"
#include "game/core/levels/resource_system.h"
#include "game/core/services/haptic_helper.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"

namespace Jestrum {
namespace {

using Common::HapticHelper;
using Common::HapticType;
using Korvath::Utilities::Extensions::GetRandom;
using Tovarin::Utility::GenericUtilities::Extensions::Shuffle;

constexpr float WaitBeforeShuffleOffer = 4.0F;

void Dress(PlayerCard& card, const MemeCardHandle& properties) {
    card.Initialize(properties);
    card.PlayOutlineEffect(true);
    card.PlayShinyEffect(true);
}

} // namespace

void CardController::OnCreate() {
    const bool isSingleTap = DebugOptions::IsCardPlaySingleTap;
    _cardTransforms = isSingleTap ? playerHand->singleTapCardPositions : playerHand->doubleTapCardPositions;
}

void CardController::OnFirstFrame() {
    GameManager::Instance()->OnInternetStateChanged.Subscribe(this, &CardController::InternetConnectionChanged);
}

void CardController::SetAvailableCards(const std::vector<int>& ids) {
    const bool usesInitialCards = GlobalSaveData::Level() == 1 || ids.empty();
    _memeList = ResourceSystem::Instance()->GetCardsWithIds(usesInitialCards ? _firstLevelArray : ids);
}

void CardController::SetAbValue() {
    _isTradeAb = DebugOptions::IsMainGameTrade;
    if (_isTradeAb) {
        _cardCollectPosition = cardCollectTransform->Position();
    }
}

/// A negative position counts from the end.
MemeCardHandle& CardController::CardAt(int position) {
    const int count = static_cast<int>(_memeList.size());
    if (count == 0) {
        throw Engine::Error("The game has no cards.");
    }
    return _memeList[static_cast<std::size_t>((position % count + count) % count)];
}

void CardController::DrawInitialCards() {
    _cardControllerOpponent->DrawInitialCards(CardDrawDuration);
    if (GlobalSaveData::Level() != 1) {
        Shuffle(_memeList);
    }
    StartRoutine(DealOpeningHand());
}

Engine::Routine CardController::DealOpeningHand() {
    _cardNumber = 0;
    _opponentCardNumber = 1;
    _isTurnRunning = false;
    // A single tap plays, so there the cards take taps only once all three are in the hand.
    SetHandClickable(!DebugOptions::IsCardPlaySingleTap);
    const CardList hand = TakeNextHand();
    co_await DealHand(hand);

    co_await Engine::Seconds(DealInterval);
    _cardControllerOpponent->SetOpponentCardProperties(CardAt(-1));
}

CardList CardController::TakeNextHand() {
    CardList hand;
    while (hand.size() < HandSize) {
        hand.push_back(CardAt(_cardNumber++));
    }
    return hand;
}

Engine::Routine CardController::DealHand(CardList hand) {
    _isDealing = true;
    DestroyCards(_playerCards);

    for (const Engine::Ref<Engine::SceneObject>& slot : _cardTransforms) {
        HapticHelper::Play(HapticType::SoftImpact);
        DrawPlayerCard(slot->LocalPosition(), slot->LocalRotation(), hand.at(_playerCards.size()));
        co_await Engine::Seconds(DealInterval);
    }
    _isDealing = false;

    if (_pendingPlay) {
        StartTurn(_pendingPlay);
    } else if (DebugOptions::IsCardPlaySingleTap) {
        SetHandClickable(true);
    }
}

void CardController::DrawPlayerCard(Engine::Vec3 restPosition, Engine::Quat restRotation,
                                    const MemeCardHandle& properties) {
    const Engine::Ref<PlayerCard> card = playerDeck->GetTopCardFromDeck().As<PlayerCard>();
    MoveIntoHand(*card, *playerHand->Object(), restPosition, restRotation, CardDrawDuration);
    _playerCards.push_back(card);

    card->localPos = restPosition;
    card->localRot = restRotation;
    card->EnableClickable(_isHandClickable);
    card->CardSelected.Subscribe(this, &CardController::SelectCard);
    card->CardPlayed.Subscribe(this, &CardController::PlayCard);
    Dress(*card, properties);
}

void CardController::ChangeCards() {
    for (const auto& card : _playerCards) {
        Dress(*card, CardAt(_cardNumber++));
    }
}

void CardController::SetHandClickable(bool isClickable) {
    _isHandClickable = isClickable;
    for (const auto& card : _playerCards) {
        card->EnableClickable(isClickable);
    }
}

void CardController::ShowPlayerHand(bool show) {
    Engine::KillTweens(playerHand->Object());
    Engine::TweenLocalMoveZ(playerHand->Object(), show ? handShowZ : handHideZ, showHandDuration);

    if (show) {
        _isShuffleOn = true;
        StartRoutine(OfferShuffleAfterAWhile());
    }
}

Engine::Routine CardController::OfferShuffleAfterAWhile() {
    co_await Engine::Seconds(WaitBeforeShuffleOffer);
    if (_isShuffleOn) {
        UIEventSystem::RaiseOnShowShuffleButton();
    }
}

void CardController::SelectCard(PlayerCard& card) {
    HapticHelper::Play(HapticType::LightImpact);
    if (_currentSelectedCard) {
        _currentSelectedCard->CardMoveDown();
    }
    for (const auto& other : _playerCards) {
        other->isSelected = false;
    }

    _currentSelectedCard = card;
    card.isSelected = true;
    card.CardMoveUp();
}

void CardController::PlayCard(PlayerCard& card) {
    if (_isTurnRunning || _pendingPlay) {
        return;
    }

    if (DebugOptions::IsCardPlaySingleTap) {
        SetHandClickable(false);
    }
    card.KillMoveUpTween();
    HapticHelper::Play(HapticType::SoftImpact);
    if (_isDealing) {
        _pendingPlay = card;
    } else {
        StartTurn(card);
    }
}

void CardController::StartTurn(Engine::Ref<PlayerCard> card) {
    _pendingPlay = {};
    _isTurnRunning = true;
    StartRoutine(PlayTurn(card));
}

void CardController::ShufflePlayerHand() {
    if (_isDealing || _isTurnRunning || _pendingPlay) {
        return;
    }

    const CardList hand = ChooseBetterHand();
    for (int position = _cardNumber - HandSize; const MemeCardHandle& card : hand) {
        CardAt(position++) = card;
    }

    playerDeck->ResetDeck();
    // The new cards take taps at once, while they are still on their way into the hand.
    SetHandClickable(true);
    StartRoutine(DealHand(hand));
}

CardList CardController::ChooseBetterHand() {
    const CollectionController& collection = *CollectionController::Instance();

    CardList hand;
    CardList rarerCards;
    for (const Rarity rarity : {Rarity::Epic, Rarity::Rare}) {
        const CardList& owned = collection.OpenCards(rarity);
        if (!owned.empty()) {
            hand.push_back(GetRandom(owned));
            rarerCards.insert(rarerCards.end(), owned.begin(), owned.end());
        }
    }

    const CardList& commons = collection.OpenCommonCards();
    const CardList& rest = !commons.empty() ? commons : !rarerCards.empty() ? rarerCards : _memeList;
    while (hand.size() < HandSize) {
        hand.push_back(GetRandom(rest));
    }

    Shuffle(hand);
    return hand;
}

void CardController::ResetMinigame() {
    StopAllRoutines();
    ResetScore();
    _isDealing = false;
    _isTurnRunning = true;
    _pendingPlay = {};
    _isShuffleOn = false;
    UIEventSystem::RaiseOnHideShuffleButton();

    DestroyCards(_playerCards);
    DestroyCard(_playedCard);
    _pile.Destroy();
    playerHand->Object()->SetActive(false);
    sweepers->Object()->SetActive(false);
    playerDeck->ResetDeck();

    if (_cardControllerOpponent) {
        _cardControllerOpponent->ResetMinigame();
    }
}

void CardController::InternetConnectionChanged(bool hasConnection) {
    for (const auto& card : _playerCards) {
        card->ChangeInputActivation(hasConnection);
    }
}

} // namespace Jestrum
