#pragma once

#include "engine/scene/scene_object.h"
#include "game/core/data/global_save_data.h"

namespace Engine {
class Slider;
}

namespace Jestrum {

/// The pack meter. It fills one step after each normal level; a full meter earns a bonus level, which
/// alternates between a pack and a scratch card.
class CardPackController : public Engine::Component {
public:
    static constexpr float SliderFillDuration = 2.0F;

    Engine::Ref<Engine::SceneObject> packOpen;
    Engine::Ref<Engine::Slider> packSlider;
    Engine::Ref<Engine::SceneObject> scratch;
    Engine::Ref<Engine::Slider> scratchSlider;

    void SetFillStepSize();
    /// A step size below 1 counts as 1.
    static std::vector<int> ParseFillStepSizes(std::string_view text);
    /// Chooses the meter of the coming bonus level and gives it the saved progress.
    void ShowPackOrScratch();
    /// The step that a closed normal level earns, counted and stored with the level itself. The meter shows it later.
    static void TakeStep();
    /// Shows the step already taken, then leads to the next level.
    void FillCurrentPack();
    /// The steps stored fill the current pack: a step was taken, and the game ended before its bonus level came.
    bool IsFull() const { return GlobalSaveData::CurrentStep >= CurrentStepSize(); }
    /// The same for the scene's meter, where there is one.
    static bool IsTheMeterFull();
    void ShowFillImage(bool isShown) { _currentPack->SetActive(isShown); }

private:
    void OnFirstFrame() override;

    Engine::Routine FillCurrentPackEnumerator();
    void StartNextPack();
    int CurrentStepSize() const;
    float FilledShare() const;

    Engine::Ref<Engine::Slider> _currentSlider;
    Engine::Ref<Engine::SceneObject> _currentPack;
    /// Read on the first frame, before loading ends.
    std::vector<int> _packFillStepSizes;
};

} // namespace Jestrum
