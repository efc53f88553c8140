/*
 * Runs one level of the card game as a timed sequence. PrepareMiniGame hands the card and question
 * controllers their data and registers the cameras; StartMiniGame then launches OpenGame, which
 * waits for an opponent, reveals the question and deals. The end of the game comes back through
 * the card controller's event and is turned into a finished or a failed level. The flag
 * _isSearchingCompleted links the runs: preparing clears it, resetting leaves it alone.
 */
#include "game/core/card_round/meme_card_gameplay_controller.h"

#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/screen/searching_versus_screen.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/services/camera_controller.h"

namespace Jestrum::MemeCardGame {
namespace {

using CameraType = CameraController::CameraType;

constexpr float WaitBeforeSearch = 0.5F;
constexpr float OpponentEntranceDuration = 1.5F;
constexpr float WaitBeforeDeal = 4.5F;

std::vector<int> OwnedCardIds() {
    std::vector<int> ids;
    for (const MemeCardHandle& card : CollectionController::Instance()->AllCards()) {
        if (GlobalSaveData::CollectedCardDictionary.at(card->id).isOpened) {
            ids.push_back(card->id);
        }
    }
    return ids;
}

} // namespace

void MemeCardGameplayController::OnCreate() {
    cardController->OnCardGameFinished.Subscribe(this, &MemeCardGameplayController::CardGameFinished);
}

void MemeCardGameplayController::SetUpperLevelManagers(const Engine::Ref<Jestrum::CameraController>& cameras,
                                                       const Engine::Ref<CharacterController>& crowd) {
    // The base class gets both managers, and the crowd is also kept here because the opening, the
    // search and the reset all use it. This has to happen before StartMiniGame.
    BaseMiniGameplayController::SetUpperLevelManagers(cameras, crowd);
    _characterController = crowd;
}

void MemeCardGameplayController::PrepareMiniGame() {
    cardController->SetCameraController(CameraController());
    cardController->SetInitialCardIds(CollectionController::Instance()->GetInitialCardsIds());
    cardController->SetAvailableCards(OwnedCardIds());
    questionController->DecideQuestions();
    // The hand stays hidden until StartMiniGame switches it on again.
    cardController->playerHand->Object()->SetActive(false);

    // ChangeCamera activates GameCamera by its type, so the cameras are registered here first.
    CameraController()->AddMinigameCamera(CameraType::GameCamera, startCamera);
    CameraController()->AddMinigameCamera(CameraType::CardsCamera, cardsCamera);
    CameraController()->AddMinigameCamera(CameraType::CrowdCamera, crowdCamera);
    _isSearchingCompleted = false;
}

void MemeCardGameplayController::ChangeCamera(float seconds) {
    CameraController()->ActivateCamera(CameraType::GameCamera, seconds);
}

void MemeCardGameplayController::StartMiniGame() {
    cardController->SetAbValue();
    StartRoutine(OpenGame());
    cardController->playerHand->Object()->SetActive(true);
}

Engine::Routine MemeCardGameplayController::OpenGame() {
    if (!_isSearchingCompleted) {
        co_await FindOpponent();
    }

    OnSearchScreenEnded.Raise();
    // The screen's selected opponent is read only after the search, or after an earlier run has
    // completed one.
    cardController->SetOpponentCardController(searchingVersusScreen->GetOpponentSelected()->opponentCardController);
    cardController->SetCharacterController(_characterController);
    // Matches the duration given to OpponentEntrance, so the question waits for the entrance. The
    // wait also runs on a restart, when no search took place.
    co_await Engine::Seconds(OpponentEntranceDuration);

    questionController->UnravelCard();
    co_await Engine::Seconds(WaitBeforeDeal);

    cardController->DrawInitialCards();
}

Engine::Routine MemeCardGameplayController::FindOpponent() {
    co_await Engine::Seconds(WaitBeforeSearch);
    searchingVersusScreen->StartSearching();
    co_await Engine::Seconds(Versus::SearchingVersusScreen::TotalDuration);

    _characterController->OpponentEntrance(OpponentEntranceDuration, searchingVersusScreen->GetOpponentSelected());
    // Set last, so a search that is stopped halfway does not count and the next start searches
    // again.
    _isSearchingCompleted = true;
}

void MemeCardGameplayController::ResetMiniGame() {
    cardController->ResetMinigame();
    UIEventSystem::RaiseOnShowFunnyBar(false);
    UIEventSystem::RaiseOnResetFunnyBar();
    // OpenGame may still be in one of its waits; left running, it would reveal a question or deal
    // cards into the game that was just reset.
    StopAllRoutines();
    questionController->ResetCard();
    _characterController->Idle();
}

void MemeCardGameplayController::ShufflePlayerHand() {
    cardController->ShufflePlayerHand();
}

void MemeCardGameplayController::CardGameFinished(bool isSuccess) {
    // The questions are counted on a win and on a loss alike, before the level is closed.
    cardController->CountQuestionsPlayed();
    if (isSuccess) {
        FinishWithGameplayDone(false, true);
    } else {
        FailMiniGame(false);
    }
}

} // namespace Jestrum::MemeCardGame
