/*
 * Runs a bonus level in which the player picks covered cards and scratches them open, with one
 * more round offered for watching an ad. The faces are drawn and given before any pick; the last
 * pick moves the chosen cards to the front, and each completed scratch hands over to the next card
 * until FinishScratching ends the round. _faces, _wereOwned and _selectedCards share one index,
 * the order of picking. ReplayMiniGame lays the table again before the offer is answered, and
 * StartMiniGame opens either round.
 */
#include "game/minigames/card_scratch/card_scratch_manager.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/while_alive.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/minigames/card_scratch/card_scratch_events.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/card_scratch/scratch_brush.h"
#include "utilities/generic_extensions.h"
#include "utilities/input_handler.h"

namespace Jestrum::CardScratchGame {
namespace {

using CameraType = CameraController::CameraType;
using Tovarin::Utility::GenericUtilities::InputHandler;
using Tovarin::Utility::GenericUtilities::Extensions::Shuffle;

constexpr float LastCardShowTime = 1.0F;
constexpr float ReturnToTableDelay = 0.25F;
constexpr float OfferDelay = 0.25F;
constexpr float FinishDelay = 0.2F;

// Shuffles a copy and takes the first three, so no entry of the list comes up twice. With fewer
// than three cards, at throws.
CardList DrawAnyThree() {
    CardList cards = CollectionController::Instance()->AllCards();
    Shuffle(cards);
    return {cards.at(0), cards.at(1), cards.at(2)};
}

CardList DrawTwoRareAndAnEpic() {
    CardList rare = CollectionController::Instance()->AllRareCards();
    Shuffle(rare);

    // One card is needed, so a random index will do and the shared list is neither copied nor
    // reordered. The upper bound is exclusive: five cards give 0 to 4.
    const CardList& epic = CollectionController::Instance()->AllEpicCards();
    const int epicIndex = Engine::Random::Range(0, static_cast<int>(epic.size()));
    return {rare.at(0), rare.at(1), epic.at(static_cast<std::size_t>(epicIndex))};
}

/// The face that the covered cards show before a replay. Drawn from a copy, as the book lays its pages out in catalog
/// order.
MemeCardHandle DrawEpicLook() {
    CardList epic = CollectionController::Instance()->AllEpicCards();
    Shuffle(epic);
    return epic.at(0);
}

} // namespace

void CardScratchManager::OnCreate() {
    ChangeScratchAmountLeftText(totalCardsAllowedToScratch);
    for (const auto& card : cardScratchObjects) {
        card->OnDeselected.Subscribe(this, &CardScratchManager::OnCardDeselected);
        card->OnSelected.Subscribe(this, &CardScratchManager::OnCardSelected);
    }
    scratcher->Object()->SetActive(false);
}

void CardScratchManager::OnFirstFrame() {
    GameManager::Instance()->OnInternetStateChanged.Subscribe(this, &CardScratchManager::InternetConnectionChanged);
}

void CardScratchManager::PrepareMiniGame() {
    CardScratchEvents::OnNoThanksPressed.Subscribe(this, &CardScratchManager::NoThanksPressed);
    CardScratchEvents::OnRewardedPressed.Subscribe(this, &CardScratchManager::RewardedPressed);
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &CardScratchManager::ShowCardsEarnedFinished);

    cameraController->AddMinigameCamera(CameraType::GameCamera, minigameCamera);
    cameraController->AddMinigameCamera(CameraType::StartCamera, startCamera);
    cameraController->ActivateCamera(CameraType::StartCamera, 0.0F);

    // The bonus level is made in the frame in which the meter pays for it: its faces are drawn and given now, in one
    // write with the meter and the level, and the scratching only uncovers them.
    DrawAndGiveFaces(DrawAnyThree());
}

void CardScratchManager::DrawAndGiveFaces(const CardList& faces) {
    _faces = faces;
    _wereOwned.clear();
    std::vector<int> ids;
    for (const MemeCardHandle& face : faces) {
        // Read before the cards are given; afterwards each face would count as owned already, and
        // ShowFace would be told so for new cards too.
        _wereOwned.push_back(GlobalSaveData::CollectedCardDictionary.at(face->id).isOpened);
        ids.push_back(face->id);
    }
    GiveEarnedCards(ids, true);
}

// Called on both ways out of the game, as these events are static and outlast this level.
void CardScratchManager::StopListening() {
    CardScratchEvents::OnNoThanksPressed.UnsubscribeAll(this);
    CardScratchEvents::OnRewardedPressed.UnsubscribeAll(this);
    UIEventSystem::OnShowCardsEarnedFinished.UnsubscribeAll(this);
}

void CardScratchManager::StartMiniGame() {
    _isActive = true;
    cameraController->ActivateCamera(CameraType::GameCamera, CameraMoveDuration);
    for (const auto& card : cardScratchObjects) {
        card->StopBounceEffect();
    }
}

void CardScratchManager::RewardedWatchedAtTheEnd() {
    BaseMiniGameplayController::RewardedWatchedAtTheEnd();
    // In the frame that hears of the ad: the replay's faces are the player's before the first pick.
    DrawAndGiveFaces(DrawTwoRareAndAnEpic());
    StartMiniGame();
}

void CardScratchManager::InternetConnectionChanged(bool hasConnection) {
    _hasInternetConnection = hasConnection;
    for (const auto& card : cardScratchObjects) {
        card->ChangeInternetStatus(hasConnection);
    }
}

void CardScratchManager::OnCardSelected(CardScratchObject& card) {
    if (!IsPicking()) {
        return;
    }

    // The place in this list decides the card's reveal position, its face and its turn to be
    // scratched.
    _selectedCards.emplace_back(card);
    card.SelectItem(true);
    card.OnScratchComplete.Subscribe(this, &CardScratchManager::ScratchComplete);
    card.OnStartParticle.Subscribe(this, &CardScratchManager::StartParticle);

    ++selectedCardAmount;
    // With three allowed, the first pick leaves 2 on the text.
    ChangeScratchAmountLeftText(totalCardsAllowedToScratch - selectedCardAmount);
    if (_selectedCards.size() == PickCount) {
        DisableAmountText();
        StartRoutine(MoveSelectedCardsFront());
    }
}

void CardScratchManager::OnCardDeselected(CardScratchObject& card) {
    // Later picks move up a place: with A, B and C picked, dropping B leaves C second.
    std::erase(_selectedCards, &card);
    card.SelectItem(false);
    card.OnScratchComplete.UnsubscribeAll(this);
    card.OnStartParticle.UnsubscribeAll(this);

    --selectedCardAmount;
    ChangeScratchAmountLeftText(totalCardsAllowedToScratch - selectedCardAmount);
}

Engine::Routine CardScratchManager::MoveSelectedCardsFront() {
    for (std::size_t pick = 0; pick < PickCount; ++pick) {
        const Engine::Ref<CardScratchObject>& card = _selectedCards[pick];
        card->MoveCard(revealPositions[pick]->Position(), cardMoveToRevealPositionDuration);
        card->SelectItem(false);
        // Leaves the unpicked cards alone in the list, so that the loop below sends just those
        // away. ReplayMiniGame puts the picked ones back.
        std::erase(cardScratchObjects, card);
        card->PlayOutlineEffect(false);
    }
    // One card at a time is checked for completion, starting with the first pick; ScratchComplete
    // starts the next.
    _selectedCards.front()->StartCheckTexture();

    for (const auto& card : cardScratchObjects) {
        card->MoveCard(hidePosition->Position(), cardMoveToRevealPositionDuration);
    }
    co_await Engine::Seconds(cardMoveToRevealPositionDuration);

    // The faces are set once the cards have arrived, and before isScratchStarted lets the finger
    // uncover them.
    SelectRandomCards();
    isScratchStarted = true;
    UIEventSystem::RaiseOnShowScratchTutorial();
}

void CardScratchManager::SelectRandomCards() {
    for (std::size_t pick = 0; pick < PickCount; ++pick) {
        _selectedCards[pick]->ShowFace(_faces.at(pick), _wereOwned.at(pick));
    }
}

void CardScratchManager::OnFrame() {
    // While offline both the scratching and the droplets' countdown stand still, and they go on
    // from the same point afterwards.
    if (!_hasInternetConnection) {
        return;
    }

    RunDownParticle();
    // The button counts for as long as it is held, so a drag scratches in every frame. The two
    // flags limit this to the time between the cards' arrival and the last completed scratch.
    if (isScratchStarted && _isActive && InputHandler::GetMouseButton()) {
        MoveScratcher();
    }
}

void CardScratchManager::MoveScratcher() {
    Engine::RaycastHit hit;
    if (!InputHandler::RaycastWithMousePosition(hit, Engine::Physics::Unlimited, Engine::AllLayers)) {
        return;
    }
    // A revealed card has no cover left, and the finger often goes on over it while it waits to leave: the coin would
    // stay behind, hanging over its empty place.
    const auto card = hit.object->Get<CardScratchObject>();
    if (card && card->CanBeSelected()) {
        scratcher->Scratch(*card, hit.point);
    }
}

void CardScratchManager::StartParticle() {
    coin->SetActive(true);
    dropletParticle->Play();
    // Set anew, not added to, so the droplets stop particleDuration seconds after the latest call,
    // however many came before.
    _particleTimeLeft = particleDuration;
}

void CardScratchManager::RunDownParticle() {
    // Zero or less means that nothing is running, so Stop is called once, in the frame in which
    // the time runs out.
    if (_particleTimeLeft <= 0.0F) {
        return;
    }

    _particleTimeLeft -= Engine::Time::Delta();
    if (_particleTimeLeft <= 0.0F) {
        dropletParticle->Stop();
    }
}

void CardScratchManager::ScratchComplete(CardScratchObject& card) {
    card.PlayRarityEffect();
    card.PlayOutlineEffect(true);
    card.PlayShinyEffect(true);
    // The coin would hang where the card was once it leaves; it comes back under the finger on the next card.
    scratcher->Object()->SetActive(false);

    ++totalCardsCompletedScratching;
    if (totalCardsCompletedScratching == totalCardsAllowedToScratch) {
        StartRoutine(FinishScratching());
    } else {
        // The count has just gone up, so it is also the index of the next card: after the first
        // completion it is 1, the second pick.
        _selectedCards.at(static_cast<std::size_t>(totalCardsCompletedScratching))->StartCheckTexture();
    }
}

Engine::Routine CardScratchManager::FinishScratching() {
    // Cleared before the wait, so that holding the finger down no longer scratches while the last
    // card is on show.
    _isActive = false;
    scratcher->Object()->SetActive(false);
    co_await Engine::Seconds(LastCardShowTime);

    std::vector<int> ids;
    for (const auto& card : _selectedCards) {
        ids.push_back(card->ID());
    }

    // The faces were given as they were drawn.
    if (isRewardedWatched) {
        StopListening();
        FinishWithCardsGiven(ids);
    } else {
        ShowEarnedCards(ids, true);
    }
}

// The table is laid again a quarter of a second in, and the offer appears another quarter later,
// over cards that are on their way back.
Engine::Routine CardScratchManager::RewardedRoutine() {
    co_await Engine::Seconds(ReturnToTableDelay);
    GameManager::Instance()->ChangeCurrentGameState(GameState::MainGameplay);
    ReplayMiniGame();

    co_await Engine::Seconds(OfferDelay);
    CardScratchEvents::RaiseOnShowRewardedPanel();
}

// Undoes the round's counters, flags and card positions. _isActive is left alone: FinishScratching
// cleared it, and StartMiniGame sets it once the ad has been watched.
void CardScratchManager::ReplayMiniGame() {
    ChangeScratchAmountLeftText(totalCardsAllowedToScratch);
    scratcher->Object()->SetActive(false);
    selectedCardAmount = 0;
    totalCardsCompletedScratching = 0;
    isScratchStarted = false;
    _isRewardedPlay = true;

    // One look for all the cards in this loop, and for show alone: the faces that the replay gives
    // are drawn separately, after the ad.
    const MemeCardHandle epicLook = DrawEpicLook();
    for (const auto& card : cardScratchObjects) {
        card->MoveDefaultPosition(cardMoveToRevealPositionDuration);
        card->StartBounceEffect();
        card->ShowEpicLook(epicLook);
    }

    for (const auto& card : _selectedCards) {
        card->HideDuplicate();
        card->HideRarity();
        card->PlayOutlineEffect(false);
        card->PlayShinyEffect(false);
        card->MoveDefaultPosition(cardMoveToRevealPositionDuration);
        // Returned to the list so that the next round can move them like the others; this has to
        // happen before _selectedCards is cleared.
        cardScratchObjects.push_back(card);
    }
    _selectedCards.clear();
}

void CardScratchManager::RewardedPressed() {
    AdManager::Instance()->RequestReward(
        "epic_scratch", "card_scratch",
        Engine::WhileAlive(this, [this](bool wasWatched) { RewardedFinished(wasWatched); }));
}

// An ad that was not watched to its reward ends the game like a refusal. The first round's cards
// stay with the player, as they were given in PrepareMiniGame.
void CardScratchManager::RewardedFinished(bool wasWatched) {
    if (wasWatched) {
        RewardedWatchedAtTheEnd();
    } else {
        FinishScratchGame();
    }
}

Engine::Routine CardScratchManager::DelayedFinish() {
    co_await Engine::Seconds(FinishDelay);
    FinishScratchGame();
}

void CardScratchManager::FinishScratchGame() {
    StopListening();
    FinishWithGameplayDone(true, false);
}

} // namespace Jestrum::CardScratchGame
