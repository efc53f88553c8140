#pragma once

#include "engine/core/event.h"
#include "engine/ui/text.h"

namespace Tovarin::UI::Widgets {

/// Types the text of the same object out letter by letter.
class AnimatedTextWidget : public Engine::Component {
public:
    float timePerCharacter = 0.1F;
    float startDelay = 0.0F;
    /// How much longer the whole text stays before the animation counts as finished.
    float endDelay = 0.0F;
    bool loop = true;
    bool startOnEnable = true;

    /// Raised at the end of every pass.
    Engine::Event<> OnAnimationFinished;

    void StartAnimation();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    Engine::Ref<Engine::Text> _textMesh;
    int _characterCount = 0;
    std::optional<double> _animationStartTime;
};

} // namespace Tovarin::UI::Widgets
