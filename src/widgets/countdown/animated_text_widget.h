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
    /// The label of the same object.
    Engine::Ref<Engine::Text> textMesh;
    /// What the label said when the widget was created.
    std::string fullText;
    /// Of the last letter shown; -1 before the first.
    int currentCharacterIndex = -1;
    /// Game time; negative while idle.
    double animationStartTime = -1.0;

    /// Raised at the end of every pass.
    Engine::Event<> OnAnimationFinished;

    void StartAnimation();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    int _characterCount = 0;
};

} // namespace Tovarin::UI::Widgets
