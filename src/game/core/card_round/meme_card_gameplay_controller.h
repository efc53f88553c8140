#pragma once

#include "engine/core/event.h"
#include "game/core/flow/base_mini_gameplay_controller.h"

namespace Engine {
class VirtualCamera;
}

namespace Jestrum {

class CardController;
class QuestionController;

namespace Versus {
class SearchingVersusScreen;
}

namespace MemeCardGame {

struct CardGameLevelData : LevelData {};
BOOST_DESCRIBE_STRUCT(CardGameLevelData, (LevelData), ())

/// A level of the meme-card game: it finds an opponent, opens the game, and turns the game's result into the level's.
class MemeCardGameplayController : public BaseMiniGameplayController {
public:
    Engine::Ref<QuestionController> questionController;
    Engine::Ref<CardController> cardController;
    Engine::Ref<Versus::SearchingVersusScreen> searchingVersusScreen;
    Engine::Ref<Engine::VirtualCamera> startCamera;
    Engine::Ref<Engine::VirtualCamera> cardsCamera;
    Engine::Ref<Engine::VirtualCamera> crowdCamera;

    /// The opponent has been chosen. A restart keeps the opponent and raises it at once.
    Engine::Event<> OnSearchScreenEnded;

    void SetUpperLevelManagers(const Engine::Ref<Jestrum::CameraController>& cameras,
                               const Engine::Ref<CharacterController>& crowd) override;
    void PrepareMiniGame() override;
    void ChangeCamera(float seconds) override;
    void StartMiniGame() override;
    void ResetMiniGame() override;

    void ShufflePlayerHand();

private:
    void OnCreate() override;

    Engine::Routine OpenGame();
    Engine::Routine FindOpponent();
    void CardGameFinished(bool isSuccess);

    Engine::Ref<CharacterController> _characterController;
    bool _isSearchingCompleted = false;
};

} // namespace MemeCardGame
} // namespace Jestrum
