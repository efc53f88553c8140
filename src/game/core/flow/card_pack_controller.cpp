/*
 * Shows the saved steps towards the next bonus level and switches between the pack and the scratch
 * card. TakeStep changes and stores the count; the fill event later only animates the slider to
 * that count and reports whether the meter is full. A full meter then flips the bonus type, clears
 * the count and moves to the next pack size. The sizes must be parsed before progress is shown,
 * because the slider's value is a share of the current size.
 */
#include "game/core/flow/card_pack_controller.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/data/number_list.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/flow/game_manager.h"

namespace Jestrum {
namespace {

constexpr int StepSizePastTheList = 4;
constexpr float PauseAfterFill = 0.5F;

} // namespace

void CardPackController::OnFirstFrame() {
    SetFillStepSize();
    ShowPackOrScratch();
    CoreEventSystem::OnFillPack.Subscribe(this, &CardPackController::FillCurrentPack);
}

bool CardPackController::IsTheMeterFull() {
    const Engine::Ref<CardPackController> meter = Engine::Scene::FindFirst<CardPackController>(true);
    return meter && meter->IsFull();
}

void CardPackController::SetFillStepSize() {
    _packFillStepSizes = ParseFillStepSizes(RemoteConfigs::PackFillSize);
}

std::vector<int> CardPackController::ParseFillStepSizes(std::string_view text) {
    std::vector<int> sizes = ParseNumberList(text);
    for (int& size : sizes) {
        // A listed 0 or negative size becomes 1, which keeps FilledShare from dividing by zero.
        size = std::max(size, 1);
    }
    return sizes;
}

void CardPackController::ShowPackOrScratch() {
    const bool isScratch = GlobalSaveData::CurrentBonusLevelType == BonusLevelType::Scratch;
    _currentSlider = isScratch ? scratchSlider : packSlider;
    _currentPack = isScratch ? scratch : packOpen;

    // Both images start hidden; ShowFillImage brings up the chosen one when a fill begins.
    packOpen->SetActive(false);
    scratch->SetActive(false);
    _currentSlider->SetValue(FilledShare());
}

void CardPackController::FillCurrentPack() {
    GameManager::Instance()->ChangeCurrentGameState(GameState::MainGameplay);
    StartRoutine(FillCurrentPackEnumerator());
}

void CardPackController::TakeStep() {
    GlobalSaveData::CurrentStep = Engine::Range::CountOn<GlobalSaveData>("CurrentStep", GlobalSaveData::CurrentStep, 1);
    GlobalSaveData::Store();
}

Engine::Routine CardPackController::FillCurrentPackEnumerator() {
    ShowFillImage(true);
    Engine::TweenSlider(_currentSlider, FilledShare(), SliderFillDuration);
    co_await Engine::Seconds(SliderFillDuration);
    co_await Engine::Seconds(PauseAfterFill);

    // With a size of 3, a count of 2 reports false and keeps the meter, while 3 reports true and
    // starts the next pack.
    if (GlobalSaveData::CurrentStep < CurrentStepSize()) {
        ShowFillImage(false);
        CoreEventSystem::RaiseOnReachOpenPack(false);
    } else {
        // Raised before StartNextPack, so listeners still read the type of the bonus level just
        // earned, not the one after it.
        CoreEventSystem::RaiseOnReachOpenPack(true);
        StartNextPack();
    }
}

void CardPackController::StartNextPack() {
    BonusLevelType& type = GlobalSaveData::CurrentBonusLevelType;
    type = type == BonusLevelType::PackOpen ? BonusLevelType::Scratch : BonusLevelType::PackOpen;
    GlobalSaveData::CurrentStep = 0;
    GlobalSaveData::CurrentPackIndex =
        Engine::Range::CountOn<GlobalSaveData>("CurrentPackIndex", GlobalSaveData::CurrentPackIndex, 1);
    // In the frame that counted the bonus level, and so in one write with it.
    GlobalSaveData::Store();
    ShowPackOrScratch();
}

int CardPackController::CurrentStepSize() const {
    const auto index = static_cast<std::size_t>(GlobalSaveData::CurrentPackIndex);
    // With sizes 2, 3 and 5, index 1 gives 3, while index 3 is past the end and gives 4. An empty
    // list gives 4 throughout.
    return index < _packFillStepSizes.size() ? _packFillStepSizes[index] : StepSizePastTheList;
}

float CardPackController::FilledShare() const {
    // Stored beyond the pack by an earlier build; the meter shows no more than full.
    const int step = std::min(GlobalSaveData::CurrentStep, CurrentStepSize());
    return static_cast<float>(step) / static_cast<float>(CurrentStepSize());
}

} // namespace Jestrum
