#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class ParticleSystem;
class Slider;
class Text;
} // namespace Engine

namespace Tovarin::UI::Widgets {
class CurrencyHudWidget;
}

namespace Jestrum {

namespace Idle {
class IdleEnvironmentController;
}

/// Shows how much of the room has been upgraded, for as long as the upgrade buttons are shown. Stars fly to it from
/// each upgrade, it moves when they land, and when it is full it reports that the next room may open.
class ProgressBarController : public Engine::Component {
public:
    /// One for each position of the room order; a shorter list repeats.
    std::vector<Engine::SpriteHandle> environmentSprites;
    Engine::Ref<Engine::Image> currentEnvironmentImage;
    Engine::Ref<Engine::Image> nextEnvironmentImage;
    Engine::Ref<Engine::Slider> progressBar;
    Engine::Ref<Engine::Text> percentText;
    Engine::Ref<Tovarin::UI::Widgets::CurrencyHudWidget> starWidget;
    Engine::Ref<Engine::ParticleSystem> starBurst;
    /// Asked whether a room that was left complete has a successor.
    Engine::Ref<Idle::IdleEnvironmentController> room;

private:
    static constexpr float FirstStarWait = 1.0F;
    static constexpr float FillDuration = 1.0F;

    void OnCreate() override;
    void OnFrame() override;

    void ShowProgressBar(bool isShow);
    void SetMaxAndCurrentUnlockableAmount(int current, int max);
    void SetSliderValue(int current) { _currentAmount = current; }
    void AddStarToProgressBar(const Engine::Ref<Engine::SceneObject>& upgraded);
    void OnParticleMovementFinished();

    void SetImages();
    void ShowPercent();
    bool IsDueToMove() const { return !_firstStarMovementFinished && _waitForFirstStarDuration <= 0.0F; }
    void MoveBar();
    void CheckIfMaxUnlockedReached();

    int _maxUnlockableAmount = 0;
    int _currentAmount = 0;
    bool _firstStarMovementFinished = true;
    float _waitForFirstStarDuration = 0.0F;
};

} // namespace Jestrum
