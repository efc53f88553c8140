/*
 * Plays the card game at the table: deals the hand, takes a tapped card through a timed turn,
 * scores both sides and goes on to a next round or a result. PlayTurn is the spine, a routine
 * whose waits space out the player's card, the opponent's card and the clearing of the table. Both
 * sides draw from _memeList, the player forwards through _cardNumber and the opponent backwards
 * through _opponentCardNumber. _isDealing, _isTurnRunning and _pendingPlay keep dealing, shuffling
 * and turns apart. SetAvailableCards has to fill the list before a deal, since CardAt throws on an
 * empty one.
 */
#include "game/core/card_round/card_controller.h"

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/round_scoring.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/levels/resource_system.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/reports.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"

#include <numeric>
#include <utility>

namespace Jestrum {
namespace {

using CameraType = CameraController::CameraType;
using Common::HapticHelper;
using Common::HapticType;
using Korvath::Utilities::Extensions::GetRandom;
using RoundScoring::Reaction;
using Tovarin::Utility::GenericUtilities::Extensions::Shuffle;

constexpr float WaitBeforeShuffleOffer = 4.0F;
constexpr float WaitBeforeClearing = 0.5F;
constexpr float PileDuration = 0.5F;
constexpr Engine::Vec3 PiledCardHeight{0.0F, 0.05F, 0.0F};
constexpr int LeastPileYaw = 80;
constexpr int PileYawLimit = 100;

void Dress(PlayerCard& card, const MemeCardHandle& properties) {
    card.Initialize(properties);
    card.PlayOutlineEffect(true);
    card.PlayShinyEffect(true);
}

// Rounds 1 and 2 each have their own switch, and later rounds have no ad. Level 1 is spared,
// whatever the switches say.
bool IsInterstitialDueAfter(int round) {
    const bool isWanted =
        (round == 1 && RemoteConfigs::IsInterAfterRoundOne) || (round == 2 && DebugOptions::IsInterAfterRoundTwo);
    return isWanted && GlobalSaveData::Level() != 1 && GameManager::Instance()->isInterEnabled;
}

} // namespace

void CardController::OnCreate() {
    // The slots chosen here also set how many cards DealHand deals, so there must not be more of
    // them than HandSize, or hand.at would throw.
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
        // ClearTable raises this position with each pair it piles up; here it returns to the
        // height of the transform.
        _cardCollectPosition = cardCollectTransform->Position();
    }
}

/// A negative position counts from the end.
MemeCardHandle& CardController::CardAt(int position) {
    // With ten cards, 12 gives 2 and -1 gives (-1 + 10) % 10 = 9, the last card; the added count
    // is needed because % keeps the sign of a negative position. The result is a reference,
    // through which ShufflePlayerHand writes.
    const int count = static_cast<int>(_memeList.size());
    if (count == 0) {
        throw Engine::Error("The game has no cards.");
    }
    return _memeList[static_cast<std::size_t>((position % count + count) % count)];
}

// The hand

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
    // A finished or abandoned game leaves the flag set, which keeps plays and shuffles out until
    // this deal.
    _isTurnRunning = false;
    // A single tap plays, so there the cards take taps only once all three are in the hand.
    SetHandClickable(!DebugOptions::IsCardPlaySingleTap);
    const CardList hand = TakeNextHand();
    co_await DealHand(hand);

    co_await Engine::Seconds(DealInterval);
    _cardControllerOpponent->SetOpponentCardProperties(CardAt(-1));
}

// Moves _cardNumber on by HandSize, so the hand is the stretch of the list just before it.
// ShufflePlayerHand counts back on that basis.
CardList CardController::TakeNextHand() {
    CardList hand;
    while (hand.size() < HandSize) {
        hand.push_back(CardAt(_cardNumber++));
    }
    return hand;
}

// The list is taken by value because the routine outlives its caller: ShufflePlayerHand returns,
// and its own list is gone, while cards are still being dealt.
Engine::Routine CardController::DealHand(CardList hand) {
    _isDealing = true;
    DestroyCards(_playerCards);

    for (const Engine::Ref<Engine::SceneObject>& slot : _cardTransforms) {
        HapticHelper::Play(HapticType::SoftImpact);
        // The number of cards already in the hand picks the next one, so the old cards have to be
        // out of _playerCards before the loop starts.
        DrawPlayerCard(slot->LocalPosition(), slot->LocalRotation(), hand.at(_playerCards.size()));
        co_await Engine::Seconds(DealInterval);
    }
    _isDealing = false;

    // A card tapped during the deal was held back by PlayCard and is played now that the hand is
    // complete.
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

    // The card remembers its slot, so that JudgePlayerCard can draw the replacement into the same
    // place.
    card->localPos = restPosition;
    card->localRot = restRotation;
    card->EnableClickable(_isHandClickable);
    card->CardSelected.Subscribe(this, &CardController::SelectCard);
    card->CardPlayed.Subscribe(this, &CardController::PlayCard);
    Dress(*card, properties);
}

// Gives the waiting cards new faces. After an opening hand of 0, 1 and 2, JudgePlayerCard draws
// its replacement as card 3 without moving _cardNumber on; this then deals out 3, 4 and 5, and
// _cardNumber is 6.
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

void CardController::ShufflePlayerHand() {
    if (_isDealing || _isTurnRunning || _pendingPlay) {
        return;
    }

    const CardList hand = ChooseBetterHand();
    // Overwrites the old hand in the list too. With _cardNumber at 6, the new cards take positions
    // 3, 4 and 5, and the next ChangeCards goes on from 6.
    for (int position = _cardNumber - HandSize; const MemeCardHandle& card : hand) {
        CardAt(position++) = card;
    }

    playerDeck->ResetDeck();
    // The new cards take taps at once, while they are still on their way into the hand.
    SetHandClickable(true);
    StartRoutine(DealHand(hand));
}

// Puts in a random owned epic and a random owned rare where there are any, and fills up with
// commons. An owner of epics and commons but no rares gets one epic and two commons. The filling
// cards are drawn independently, so one can turn up twice.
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
    // Without open commons the owned rarer cards fill the hand, and with no owned cards the game's
    // own list does.
    const CardList& rest = !commons.empty() ? commons : !rarerCards.empty() ? rarerCards : _memeList;
    while (hand.size() < HandSize) {
        hand.push_back(GetRandom(rest));
    }

    Shuffle(hand);
    return hand;
}

// A turn, from the tap on a card to the next question or the result

void CardController::PlayCard(PlayerCard& card) {
    // One play at a time: further taps are dropped, not queued, while a turn runs or a card waits
    // for the deal to end.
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

// The card comes by value because DealHand passes _pendingPlay itself; a reference to it would be
// empty after the first line.
void CardController::StartTurn(Engine::Ref<PlayerCard> card) {
    _pendingPlay = {};
    _isTurnRunning = true;
    StartRoutine(PlayTurn(card));
}

Engine::Routine CardController::PlayTurn(Engine::Ref<PlayerCard> card) {
    UIEventSystem::RaiseOnHideShuffleButton();
    _isShuffleOn = false;
    // The event weighs the played card against the whole hand, so it goes out before
    // MoveCardToTable takes the card from _playerCards.
    SendCardAccuracyEvent(*card);
    MoveCardToTable(*card);
    ShowPlayerHand(false);
    co_await Engine::Seconds(PlayerCardMoveToTableDuration);

    JudgePlayerCard();
    co_await Engine::Seconds(PlayerCardReactionDuration);

    PlayOpponentCard();
    // The totals do not hold this turn's points until the table is cleared, so they are added
    // here. Both fills are known by now: JudgePlayerCard set the player's and PlayOpponentCard the
    // opponent's.
    if (_currentRound >= RoundScoring::RoundCount() &&
        RoundScoring::IsWin(_playerTotalFill + _playerFill, _opponentTotalFill + _opponentFill)) {
        WinAhead();
    }
    co_await Engine::Seconds(OpponentCardMoveToTableDuration);

    JudgeOpponentCard();
    co_await Engine::Seconds(OpponentCardReactionDuration);

    _characterController->Idle();
    _cameraController->ActivateCamera(CameraType::GameCamera);
    co_await Engine::Seconds(WaitBeforeClearing);

    ChangeCards();
    co_await ClearTable();
    questionController->GoToTable();
    _playerTotalFill += _playerFill;
    _opponentTotalFill += _opponentFill;

    if (_currentRound < RoundScoring::RoundCount()) {
        co_await FinishRound();
    } else if (_isTradeAb && RoundScoring::IsWin(_playerTotalFill, _opponentTotalFill)) {
        // A sweep reaches FinishGame later, through the cards' panel; the other endings go there
        // directly.
        co_await SweepTable();
    } else {
        FinishGame();
    }
}

void CardController::MoveCardToTable(PlayerCard& card) {
    _playedCard = card;
    card.isSelected = false;
    card.CardSelected.UnsubscribeAll(this);
    card.CardPlayed.UnsubscribeAll(this);
    std::erase(_playerCards, _playedCard);

    MoveOntoTable(card, *playerCardRevealTransform, PlayerCardMoveToTableDuration);
}

void CardController::JudgePlayerCard() {
    _cameraController->ActivateCamera(CameraType::CardsCamera);
    _isOpponentCardJudged = false;
    PlayCardPopUp(*_playedCard);
    DrawPlayerCard(_playedCard->localPos, _playedCard->localRot, CardAt(_cardNumber));

    SetPlayerFill();
    PlayerFillReaction();
    UIEventSystem::RaiseOnShowFunnyBar(true);
    UIEventSystem::RaiseOnSetFunnyBarPoints(_playerFill, 0, BarFillDuration);
}

void CardController::PlayOpponentCard() {
    _characterController->Idle();
    SetOpponentCardAndFill();
    _cardControllerOpponent->PlayRandomCard(*opponentCardRevealTransform, OpponentCardMoveToTableDuration,
                                            CardDrawDuration);
    _cameraController->ActivateCamera(CameraType::CardsCamera);
}

void CardController::JudgeOpponentCard() {
    _isOpponentCardJudged = true;
    OpponentCardPopUp();
    // Advanced only now, so that between the draw and this point WinAhead can still find the card
    // on its way at -_opponentCardNumber.
    ++_opponentCardNumber;

    OpponentFillReaction();
    UIEventSystem::RaiseOnSetFunnyBarPoints(0, _opponentFill, BarFillDuration);
}

Engine::Routine CardController::ClearTable() {
    if (!_isTradeAb) {
        DestroyCard(_playedCard);
        _cardControllerOpponent->DestroyPlayedCard();
        co_return;
    }

    const int yaw = Engine::Random::Range(LeastPileYaw, PileYawLimit);
    _pile.Add(_playedCard, _cardCollectPosition, static_cast<float>(yaw), PileDuration);
    // The opponent's card lands one height above the player's, and the next pair starts two
    // heights up: 0 and 0.05, then 0.1 and 0.15 above the first position.
    _cardControllerOpponent->MovePlayedCard(_cardCollectPosition + PiledCardHeight, PileDuration);
    co_await Engine::Seconds(PileDuration);
    _cardCollectPosition += 2.0F * PiledCardHeight;
}

Engine::Routine CardController::FinishRound() {
    if (IsInterstitialDueAfter(_currentRound)) {
        // The game may be abandoned before the ad ends, so the completion touches nothing of it.
        const auto isOver = std::make_shared<bool>(false);
        AdManager::Instance()->ShowInterstitial(fmt::format("after_round{}", _currentRound), "meme_card_gameplay",
                                                [isOver] { *isOver = true; });
        co_await Engine::Until([&isOver] { return *isOver; });
    }

    questionController->UnravelCard();
    ++_currentRound;
    _isTurnRunning = false;
    // The play switched the hand off in single-tap mode. In double-tap mode the hand stays on through a turn, and
    // this only gives back a card whose play was refused while the turn ran.
    SetHandClickable(true);
}

void CardController::WinAhead() {
    // The last turn's two cards decide the game as the opponent's is drawn: the level is stored as won now, with its
    // questions and, in the trade variant, the opponent's cards, the one on its way to the table included. The rest of
    // the turn, the sweep and the cards' panel only show what is stored.
    CountQuestionsPlayed();
    GameplayController::CountLevelOnTheTableWonAhead();
    if (_isTradeAb) {
        _wonCards = _cardControllerOpponent->GetCardIDs();
        _wonCards.push_back(CardAt(-_opponentCardNumber)->id);
        GiveEarnedCards(_wonCards, false);
    }
}

Engine::Routine CardController::SweepTable() {
    // Only a won game sweeps the table, and it was stored as won with its cards when its last turn decided it.
    const std::vector<int> won = std::exchange(_wonCards, {});

    _pile.Release();
    _cardControllerOpponent->PullCards();
    sweepers->Object()->SetActive(true);
    co_await Engine::Seconds(sweepers->StartSweeping());

    // Subscribed before the panel is asked for, so its end is not missed. The handler unsubscribes
    // itself, as each sweep subscribes again.
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &CardController::ShowCardsEarnedFinished);
    ShowEarnedCards(won, false);
}

void CardController::ShowCardsEarnedFinished() {
    UIEventSystem::OnShowCardsEarnedFinished.Unsubscribe(this, &CardController::ShowCardsEarnedFinished);
    FinishGame();
}

void CardController::FinishGame() {
    _cardControllerOpponent->DestroySweptCards();
    _pile.Destroy();
    // The result is read from the totals, so it is raised before ResetScore sets them to zero.
    OnCardGameFinished.Raise(RoundScoring::IsWin(_playerTotalFill, _opponentTotalFill));

    questionController->ResetCard();
    UIEventSystem::RaiseOnResetFunnyBar();
    UIEventSystem::RaiseOnShowFunnyBar(false);
    ResetScore();
    _cardControllerOpponent->opponentDeck->ResetDeck();
    playerDeck->ResetDeck();
}

void CardController::ResetScore() {
    _playerTotalFill = 0;
    _opponentTotalFill = 0;
    _currentRound = 1;
    _areQuestionsCounted = false;
    _wonCards.clear();
}

void CardController::CountQuestionsPlayed() {
    // The exchange lets the first call of a game through and stops later ones; ResetScore opens it
    // again.
    if (!std::exchange(_areQuestionsCounted, true)) {
        questionController->IncrementQuestionIndex();
    }
}

// What the room makes of a card

void CardController::SetPlayerFill() {
    _playerFill = RoundScoring::PlayerPoints(_playedCard->GetCardTypeLookUp(), _playedCard->GetRarity(),
                                             questionController->GetQuestionTypes());
}

void CardController::SetOpponentCardAndFill() {
    CardControllerOpponent& opponent = *_cardControllerOpponent;
    // With _opponentCardNumber at 1 this is the last card of the list, on the next turn the one
    // before it, and so on. The points are worked out from the card just set.
    opponent.SetOpponentCardProperties(CardAt(-_opponentCardNumber));
    _opponentFill = RoundScoring::OpponentPoints(opponent.GetCardType(), opponent.GetCardRarity(),
                                                 questionController->GetQuestionTypes());
}

void CardController::PlayCardPopUp(const MemeCard& card) {
    if (card.GetRarity() == Rarity::Rare) {
        Engine::Instantiate(rareExplosionPrefab, card.Object()->Position(), Engine::Quat(), Object());
        UIEventSystem::RaiseOnGreatPopUp();
    } else if (card.GetRarity() == Rarity::Epic) {
        Engine::Instantiate(epicExplosionPrefab, card.Object()->Position(), Engine::Quat(), Object());
        UIEventSystem::RaiseOnAmazingPopUp();
    }
}

void CardController::OpponentCardPopUp() {
    PlayCardPopUp(*_cardControllerOpponent->PlayedCard());
}

// Both sides share this path; isOpponent matters for the emojis and for a crowd that does not
// laugh.
void CardController::FillReaction(int points, bool isOpponent) {
    _cameraController->ActivateCamera(CameraType::CrowdCamera);

    const Reaction reaction = RoundScoring::ReactionTo(points);
    switch (reaction) {
    case Reaction::None: _characterController->DontLaugh(isOpponent); break;
    case Reaction::Soft: _characterController->LaughSoft(); break;
    case Reaction::Hard: _characterController->LaughHard(); break;
    case Reaction::Max: _characterController->LaughMax(); break;
    }

    if (reaction == Reaction::None) {
        isOpponent ? PlaySadEmojiOpponent() : PlaySadEmojiPlayer();
    } else {
        isOpponent ? PlayFunnyEmojiOpponent() : PlayFunnyEmojiPlayer();
    }
}

void CardController::PlayAll(const Emojis& emojis) {
    for (const auto& emoji : emojis) {
        emoji->Play();
    }
}

void CardController::SendCardAccuracyEvent(const PlayerCard& playedCard) const {
    const Question& question = questionController->GetCurrentQuestion();
    const auto valueOf = [&](const PlayerCard& card) {
        return RoundScoring::CheckIfSharedType(card.GetCardTypeLookUp(), question.questionTypes);
    };

    std::vector<int> values;
    for (const auto& card : _playerCards) {
        values.push_back(valueOf(*card));
    }
    std::ranges::sort(values);

    // The played card is still in the hand, so there is at least one value to divide by and to
    // read at the front and back.
    const float mean = std::accumulate(values.begin(), values.end(), 0.0F) / static_cast<float>(values.size());
    Reports::GenericEvent("averageHandValue", {{"handValue", mean}});
    if (static_cast<float>(values.back() - values.front()) < obviousHandThreshold) {
        return;
    }

    // The rank is the last position of the card's value in the sorted hand: in 1, 3, 3 a 1 gives 0
    // and a 3 gives 3 - 1 = 2; in 1, 1, 3 a 1 gives 1. Ties count as the higher rank.
    const auto rank = static_cast<int>(std::ranges::upper_bound(values, valueOf(playedCard)) - values.begin()) - 1;
    Reports::GenericEvent("playerPlayedCard",
                          {{"cardId", playedCard.ID()}, {"questionId", question.id}, {"cardAccuracy", rank}});
}

// Abandoning the game

void CardController::ResetMinigame() {
    // Routines stop first, since a turn that went on would reach for cards destroyed below.
    StopAllRoutines();
    ResetScore();
    // Cleared here because the stopped DealHand can no longer do it. The turn flag is set instead,
    // so plays and shuffles stay refused until DealOpeningHand.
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

    // The game can be reset before it has been given an opponent.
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
