#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Tovarin::UI::Widgets {

enum class Feedback { Positive, Negative };

/// Makes its object's particle system spray one random cheerful or gloomy emoji.
class EmojiFeedbackWidget : public Engine::Component {
public:
    std::vector<Engine::SpriteHandle> positiveEmojis;
    std::vector<Engine::SpriteHandle> negativeEmojis;
    bool playOnEnable = false;
    Feedback awakeFeedback = Feedback::Positive;

    void PlayPositiveFeedback() { Play(positiveEmojis); }
    void PlayNegativeFeedback() { Play(negativeEmojis); }

private:
    void OnEnable() override;

    void Play(const std::vector<Engine::SpriteHandle>& emojis) const;
};

} // namespace Tovarin::UI::Widgets
