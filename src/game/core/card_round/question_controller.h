#pragma once

#include "engine/scene/scene_object.h"
#include "game/core/collection/question.h"

namespace Engine {
class Text;
}

namespace Jestrum {

class CardController;

/// Marks the question card, or one of the poses that it takes: the object's own pose, and the local scales of the two
/// objects named here as the sizes of the card and of its text.
class QuestionCardTransforms : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> cardTransform;
    Engine::Ref<Engine::SceneObject> textTransform;
};

/// The question card. Each turn it rises from the table, shows its question, and settles in front of the camera, where
/// it stays through every shot. Consecutive games walk through all the questions in order.
class QuestionController : public Engine::Component {
public:
    Engine::Ref<CardController> cardController;
    int totalQuestionCount = 0;
    Engine::Ref<QuestionCardTransforms> cardUnravelTransform;
    Engine::Ref<QuestionCardTransforms> cardUITransform;
    Engine::Ref<QuestionCardTransforms> cardClosedTransform;
    Engine::Ref<QuestionCardTransforms> card;
    Engine::Ref<Engine::Text> cardText;

    const Question& GetCurrentQuestion() const;
    const CardTypeLookUp& GetQuestionTypes() const { return GetCurrentQuestion().questionTypes; }

    /// Chooses this game's questions from the saved position on.
    void DecideQuestions();
    /// Moves the saved position past this game's questions, and stores it.
    void IncrementQuestionIndex() const;

    /// Reveals the current question; the player's hand comes up once it has been read.
    void UnravelCard();
    void PutCardOnTable();
    /// Puts the card back and moves on to the next question.
    void GoToTable();
    /// Puts the card back and returns to the game's first question.
    void ResetCard();
    void ResetPosition();

    void GoToUnravelPosition(float duration);
    void GoToUIPosition(float duration);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    /// The id of the question `offset` after the saved position.
    int QuestionIdAt(int offset) const;
    void FlyTo(const QuestionCardTransforms& pose, float duration);
    void StopFlight();
    Engine::Routine LetItBeRead();
    Engine::Routine ShowHandOnceSettled();

    std::vector<QuestionHandle> _questions;
    std::size_t _questionIndex = 0;
    int _roundCount = 0;
    Engine::Ref<Engine::SceneObject> _parentTransform;
};

} // namespace Jestrum
