#pragma once

#include "engine/core/event.h"
#include "game/core/collection/meme_card_properties.h"
#include "game/core/flow/base_mini_gameplay_controller.h"

#include <array>

namespace Engine {
class ParticleSystem;
class VirtualCamera;
} // namespace Engine

namespace Jestrum::CardScratchGame {

class CardScratchObject;
class ScratchBrush;

/// The bonus level in which the player picks three covered cards and scratches them free, one after the other.
/// Afterwards the others come back, and an ad buys three more picks: two rare cards and an epic one.
class CardScratchManager : public BaseMiniGameplayController {
public:
    static constexpr std::size_t PickCount = 3;

    /// The cards on the table. Picked ones leave the list until the replay.
    std::vector<Engine::Ref<CardScratchObject>> cardScratchObjects;
    int totalCardsAllowedToScratch = PickCount;
    int selectedCardAmount = 0;
    int totalCardsCompletedScratching = 0;
    Engine::Ref<ScratchBrush> scratcher;
    Engine::Ref<Engine::SceneObject> coin;
    bool isScratchStarted = false;
    /// In the order of the picks.
    std::array<Engine::Ref<Engine::SceneObject>, PickCount> revealPositions;
    /// Where the other cards wait meanwhile.
    Engine::Ref<Engine::SceneObject> hidePosition;
    float cardMoveToRevealPositionDuration = 0.0F;
    Engine::Ref<Engine::ParticleSystem> dropletParticle;
    Engine::Ref<Engine::VirtualCamera> minigameCamera;
    Engine::Ref<Engine::VirtualCamera> startCamera;
    /// How long the flakes keep flying after the last progress.
    float particleDuration = 0.3F;

    Engine::Event<int /*picksLeft*/> OnTextChanged;

    void PrepareMiniGame() override;
    void ChangeCamera(float /*seconds*/) override {}
    void StartMiniGame() override;
    void ResetMiniGame() override {}
    void RewardedWatchedAtTheEnd() override;

    /// Whether a touch on a covered card now picks it.
    bool IsPicking() const { return _isActive && _selectedCards.size() < PickCount; }
    void ChangeScratchAmountLeftText(int picksLeft) { OnTextChanged.Raise(picksLeft); }
    void DisableAmountText() { ChangeScratchAmountLeftText(0); }
    void InternetConnectionChanged(bool hasConnection);
    /// Ends the level without a replay.
    void FinishScratchGame();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Picking
    void OnCardSelected(CardScratchObject& card);
    void OnCardDeselected(CardScratchObject& card);
    Engine::Routine MoveSelectedCardsFront();
    void SelectRandomCards();

    // Scratching
    void MoveScratcher();
    void StartParticle();
    void RunDownParticle();
    void ScratchComplete(CardScratchObject& card);
    Engine::Routine FinishScratching();

    // The replay
    void ShowCardsEarnedFinished() { StartRoutine(RewardedRoutine()); }
    Engine::Routine RewardedRoutine();
    void ReplayMiniGame();
    void RewardedPressed();
    void RewardedFinished(bool wasWatched);
    void NoThanksPressed() { StartRoutine(DelayedFinish()); }
    Engine::Routine DelayedFinish();
    void StopListening();
    /// Gives the player the faces of a play, with the level's coins, before they are uncovered.
    void DrawAndGiveFaces(const CardList& faces);

    std::vector<Engine::Ref<CardScratchObject>> _selectedCards;
    bool _isActive = false;
    bool _isRewardedPlay = false;
    /// The faces of this play, in pick order, and whether the player owned each before it was given.
    CardList _faces;
    std::vector<bool> _wereOwned;
    bool _hasInternetConnection = true;
    float _particleTimeLeft = 0.0F;
};

} // namespace Jestrum::CardScratchGame
