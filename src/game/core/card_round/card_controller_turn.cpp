// One turn of the game, from the tap on a card to the next question or the result.

#include "game/core/card_round/card_controller.h"

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/round_scoring.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/reports.h"

#include <numeric>

namespace Jestrum {
namespace {

using CameraType = CameraController::CameraType;
using RoundScoring::Reaction;

constexpr float WaitBeforeClearing = 0.5F;
// Both the flight to the pile and the wait in ClearTable last this long, so the collect position
// rises once the cards have landed.
constexpr float PileDuration = 0.5F;
constexpr Engine::Vec3 PiledCardHeight{0.0F, 0.05F, 0.0F};
constexpr int LeastPileYaw = 80;
constexpr int PileYawLimit = 100;

// Takes the round that has just been played, so it must be asked before _currentRound moves on.
// Each of the two rounds has its own switch, and on level 1 the answer is no whatever the switches
// say.
bool IsInterstitialDueAfter(int round) {
    const bool isWanted =
        (round == 1 && RemoteConfigs::IsInterAfterRoundOne) || (round == 2 && DebugOptions::IsInterAfterRoundTwo);
    return isWanted && GlobalSaveData::Level() != 1 && GameManager::Instance()->isInterEnabled;
}

} // namespace

// Runs the whole turn in sequence; the waits before the cards are changed add up to 0.75 + 4.5 +
// 0.75 + 4.5 + 0.5 = 11 seconds. Each wait matches the movement or reaction started just before
// it, so a changed duration shifts everything that follows.
Engine::Routine CardController::PlayTurn(Engine::Ref<PlayerCard> card) {
    UIEventSystem::RaiseOnHideShuffleButton();
    _isShuffleOn = false;
    // Comes before the card leaves the hand, because the report compares the played card with the
    // whole hand, itself included.
    SendCardAccuracyEvent(*card);
    MoveCardToTable(*card);
    ShowPlayerHand(false);
    co_await Engine::Seconds(PlayerCardMoveToTableDuration);

    JudgePlayerCard();
    co_await Engine::Seconds(PlayerCardReactionDuration);

    PlayOpponentCard();
    co_await Engine::Seconds(OpponentCardMoveToTableDuration);

    JudgeOpponentCard();
    co_await Engine::Seconds(OpponentCardReactionDuration);

    _characterController->Idle();
    _cameraController->ActivateCamera(CameraType::GameCamera);
    co_await Engine::Seconds(WaitBeforeClearing);

    ChangeCards();
    co_await ClearTable();
    questionController->GoToTable();
    // The totals must be complete before the branch below, which may judge the win by them.
    _playerTotalFill += _playerFill;
    _opponentTotalFill += _opponentFill;

    // Rounds count from 1, so with a round count of 3 the turns 1 and 2 go on to the next question
    // and turn 3 ends the game. On the last turn _isTurnRunning stays true, which keeps further
    // plays out.
    if (_currentRound < RoundScoring::RoundCount()) {
        co_await FinishRound();
    } else if (_isTradeAb && RoundScoring::IsWin(_playerTotalFill, _opponentTotalFill)) {
        co_await SweepTable();
    } else {
        FinishGame();
    }
}

void CardController::MoveCardToTable(PlayerCard& card) {
    _playedCard = card;
    card.isSelected = false;
    // On the table the card must no longer answer taps, so the controller lets go of its events
    // before the flight.
    card.CardSelected.UnsubscribeAll(this);
    card.CardPlayed.UnsubscribeAll(this);
    std::erase(_playerCards, _playedCard);

    MoveOntoTable(card, *playerCardRevealTransform, PlayerCardMoveToTableDuration);
}

void CardController::JudgePlayerCard() {
    _cameraController->ActivateCamera(CameraType::CardsCamera);
    _isOpponentCardJudged = false;
    PlayCardPopUp(*_playedCard);
    // The replacement goes to the hand position that the played card remembers, not to where it
    // lies now, and so fills the gap left by MoveCardToTable.
    DrawPlayerCard(_playedCard->localPos, _playedCard->localRot, CardAt(_cardNumber));

    SetPlayerFill();
    PlayerFillReaction();
    UIEventSystem::RaiseOnShowFunnyBar(true);
    UIEventSystem::RaiseOnSetFunnyBarPoints(_playerFill, 0, BarFillDuration);
}

void CardController::PlayOpponentCard() {
    _characterController->Idle();
    // The opponent's cards must be dressed before one is picked, since whichever slot flies has to
    // show the card that was scored.
    SetOpponentCardAndFill();
    _cardControllerOpponent->PlayRandomCard(*opponentCardRevealTransform, OpponentCardMoveToTableDuration,
                                            CardDrawDuration);
    _cameraController->ActivateCamera(CameraType::CardsCamera);
}

void CardController::JudgeOpponentCard() {
    _isOpponentCardJudged = true;
    OpponentCardPopUp();
    // Moves on only after the card has been used: a game whose opponent card was number 1, the
    // last in the list, continues with number 2, the one before it.
    ++_opponentCardNumber;

    OpponentFillReaction();
    UIEventSystem::RaiseOnSetFunnyBarPoints(0, _opponentFill, BarFillDuration);
}

// Outside the trade variant both played cards are destroyed at once and the turn goes on without a
// wait. In the trade variant they are kept for the sweep at the end of a won game.
Engine::Routine CardController::ClearTable() {
    if (!_isTradeAb) {
        DestroyCard(_playedCard);
        _cardControllerOpponent->DestroyPlayedCard();
        co_return;
    }

    const int yaw = Engine::Random::Range(LeastPileYaw, PileYawLimit);
    _pile.Add(_playedCard, _cardCollectPosition, static_cast<float>(yaw), PileDuration);
    _cardControllerOpponent->MovePlayedCard(_cardCollectPosition + PiledCardHeight, PileDuration);
    co_await Engine::Seconds(PileDuration);
    // The pile grows by two cards a turn. From a start height of 0 the first turn lays cards at 0
    // and 0.05, and the second at 0.10 and 0.15.
    _cardCollectPosition += 2.0F * PiledCardHeight;
}

// Until the ad is over _isTurnRunning stays true, so no card can be played beneath it. The turn is
// opened again after the question has been changed and the round counted.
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

Engine::Routine CardController::SweepTable() {
    _pile.Release();
    _cardControllerOpponent->PullCards();
    sweepers->Object()->SetActive(true);
    // StartSweeping returns how long the sweep lasts, and the earned cards are shown when that
    // time is up.
    co_await Engine::Seconds(sweepers->StartSweeping());

    // Subscribes before the cards are handed over, so that the end of their display cannot be
    // missed. The game is finished from that handler and not from this routine.
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &CardController::ShowCardsEarnedFinished);
    HandOverEarnedCards(_cardControllerOpponent->GetCardIDs(), false);
}

void CardController::ShowCardsEarnedFinished() {
    // The subscription serves one game; left in place, it would finish a later game a second time.
    UIEventSystem::OnShowCardsEarnedFinished.Unsubscribe(this, &CardController::ShowCardsEarnedFinished);
    FinishGame();
}

void CardController::FinishGame() {
    _cardControllerOpponent->DestroySweptCards();
    _pile.Destroy();
    // The result is worked out from the totals, so it has to be raised before ResetScore sets both
    // to 0.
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
}

void CardController::SetPlayerFill() {
    _playerFill = RoundScoring::PlayerPoints(_playedCard->GetCardTypeLookUp(), _playedCard->GetRarity(),
                                             questionController->GetQuestionTypes());
}

void CardController::SetOpponentCardAndFill() {
    CardControllerOpponent& opponent = *_cardControllerOpponent;
    // The minus sign makes the position count from the end of the list: number 1 becomes -1, the
    // last card. The type and rarity read next come from the opponent's first slot, which stands
    // for the whole hand once it is dressed.
    opponent.SetOpponentCardProperties(CardAt(-_opponentCardNumber));
    _opponentFill = RoundScoring::OpponentPoints(opponent.GetCardType(), opponent.GetCardRarity(),
                                                 questionController->GetQuestionTypes());
}

// Cards of other rarities get neither an explosion nor a pop-up.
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

// The points choose the crowd's reaction, and the side chooses whose emojis play. Any laugh, even
// a soft one, counts as funny; the sad emojis are kept for no reaction at all.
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

// Needs at least one card in the hand, as it divides by the number of values and reads the first
// and last of them.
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

    const float mean = std::accumulate(values.begin(), values.end(), 0.0F) / static_cast<float>(values.size());
    Reports::GenericEvent("averageHandValue", {{"handValue", mean}});
    // Hands with close values report just their mean, as the choice says little there. At a
    // threshold of 12 the values 2, 14, 14 are exactly 12 apart and still count as obvious.
    if (static_cast<float>(values.back() - values.front()) < obviousHandThreshold) {
        return;
    }

    // The rank is the last place in ascending order that holds the played card's value, so ties
    // take the higher rank. With 2, 14, 14 either 14 gives 3 - 1 = 2, the best, and the 2 gives 1
    // - 1 = 0.
    const auto rank = static_cast<int>(std::ranges::upper_bound(values, valueOf(playedCard)) - values.begin()) - 1;
    Reports::GenericEvent("playerPlayedCard",
                          {{"cardId", playedCard.ID()}, {"questionId", question.id}, {"cardAccuracy", rank}});
}

} // namespace Jestrum
