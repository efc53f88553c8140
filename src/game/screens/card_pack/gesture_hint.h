#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
class TweenAnimation;
} // namespace Engine

namespace Jestrum {

/// A hand that shows a gesture from its cue until the player touches the screen. Its object must be built switched on;
/// it hides itself once it listens for the cue.
class GestureHint : public Engine::Component {
public:
    Engine::Ref<Engine::TweenAnimation> tutorialTween;
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    void WaitFor(Engine::Event<>& cue, Engine::Vec2 startPosition);
    void Show();
    void Hide();
    /// The player's touch has just hidden the hint.
    virtual void OnDismissed() {}

private:
    void OnFrame() override;
};

} // namespace Jestrum
