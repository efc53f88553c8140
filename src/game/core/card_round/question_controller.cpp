/*
 * Picks the questions of a game and flies the question card through its poses. UnravelCard starts
 * a chain of timed routines: the card rises, is left to be read, settles under the camera, and
 * then the hand is shown. GoToTable and ResetCard break that chain and put the card back.
 * DecideQuestions must run before a question is asked for, since GetCurrentQuestion throws without
 * any.
 */
#include "game/core/card_round/question_controller.h"

#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/round_scoring.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/levels/resource_system.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum {
namespace {

constexpr float UnravelDuration = 1.0F;
constexpr float ReadingTime = 3.0F;
constexpr float SettleDuration = 1.05F;
constexpr float WaitBeforeHand = 1.2F;

} // namespace

void QuestionController::OnCreate() {
    _roundCount = RoundScoring::RoundCount();
    // Flights move the card under other parents, so the first one is remembered for ResetPosition.
    _parentTransform = card->Object()->Parent();
}

void QuestionController::OnFirstFrame() {
    UIEventSystem::RaiseOnShowQuestionUI(false);
}

const Question& QuestionController::GetCurrentQuestion() const {
    if (_questions.empty()) {
        throw Engine::Error("The questions have not been decided.");
    }
    // The index may run past the list when a game has more turns than there are questions; it then
    // starts over.
    return *_questions[_questionIndex % _questions.size()];
}

int QuestionController::QuestionIdAt(int offset) const {
    // The stored index is held to its row on loading, so it is never below the first question.
    const std::int64_t position = std::int64_t{GlobalSaveData::QuestionIndex} + offset;
    // Wraps past the last question: with 10 in total and 8 saved, offset 2 gives 0. The sum is
    // taken in 64 bits so that it cannot overflow, and the total must be above zero.
    return static_cast<int>(position % totalQuestionCount);
}

void QuestionController::DecideQuestions() {
    std::vector<int> ids;
    // Capped at the total so that no id is requested twice. With 5 turns and 3 questions, 3 ids
    // are requested.
    for (int turn = 0; turn < std::min(_roundCount, totalQuestionCount); ++turn) {
        ids.push_back(QuestionIdAt(turn));
    }
    _questions = ResourceSystem::Instance()->GetQuestionsWithIds(ids);
}

void QuestionController::IncrementQuestionIndex() const {
    // Advances by the turns, not by the capped number of ids: 5 turns over 3 questions from
    // position 0 show 0, 1, 2, 0, 1, and the next game begins at 2.
    GlobalSaveData::QuestionIndex = QuestionIdAt(_roundCount);
    GlobalSaveData::Store();
}

void QuestionController::UnravelCard() {
    // Ids count from 0 and the text keys from 1, so id 0 reads Questions/Q_1.
    cardText->SetText(Engine::Localization::Translate(fmt::format("Questions/Q_{}", GetCurrentQuestion().id + 1)));
    GoToUnravelPosition(UnravelDuration);
    SoundManager::Instance()->PlayCardDraw();
    StartRoutine(LetItBeRead());
}

Engine::Routine QuestionController::LetItBeRead() {
    // Includes the 1 second flight, which leaves about 2 seconds with the card at rest.
    co_await Engine::Seconds(ReadingTime);
    PutCardOnTable();
}

void QuestionController::PutCardOnTable() {
    GoToUIPosition(SettleDuration);
    StartRoutine(ShowHandOnceSettled());
}

Engine::Routine QuestionController::ShowHandOnceSettled() {
    // Slightly longer than the 1.05 second flight, so the card has landed when the hand appears.
    co_await Engine::Seconds(WaitBeforeHand);
    cardController->ShowPlayerHand(true);
}

void QuestionController::GoToTable() {
    ++_questionIndex;
    ResetPosition();
}

void QuestionController::ResetCard() {
    _questionIndex = 0;
    ResetPosition();
}

void QuestionController::ResetPosition() {
    card->Object()->SetParent(_parentTransform);
    // A pending routine would otherwise lift the card again or show the hand, and a running tween
    // would overwrite the pose set below.
    StopAllRoutines();
    StopFlight();

    card->Object()->SetPosition(cardClosedTransform->Object()->Position());
    card->Object()->SetRotation(cardClosedTransform->Object()->Rotation());
    card->cardTransform->SetLocalScale(1.0F);
}

void QuestionController::GoToUnravelPosition(float duration) {
    card->Object()->SetParent(Object());
    FlyTo(*cardUnravelTransform, duration);
}

void QuestionController::GoToUIPosition(float duration) {
    // Without a main camera the card keeps its parent and still flies to the pose.
    if (const auto camera = Engine::Camera::Main()) {
        card->Object()->SetParent(camera->Object());
    }
    FlyTo(*cardUITransform, duration);
}

// The target is read once, at the start; a pose that moves during the flight is not followed.
void QuestionController::FlyTo(const QuestionCardTransforms& pose, float duration) {
    StopFlight();
    Engine::TweenScale(card->cardTransform, pose.cardTransform->LocalScale(), duration);
    Engine::TweenScale(card->textTransform, pose.textTransform->LocalScale(), duration);
    Engine::TweenMove(card->Object(), pose.Object()->Position(), duration);
    Engine::TweenRotate(card->Object(), pose.Object()->Rotation(), duration);
}

void QuestionController::StopFlight() {
    Engine::KillTweens(card->cardTransform);
    Engine::KillTweens(card->textTransform);
    Engine::KillTweens(card->Object());
}

} // namespace Jestrum
