#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// The burst of rays behind a reward: it pops to full size while its ray pictures turn against each other.
class JapaneseSunPop : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> parentCanvasGroup;
    std::vector<Engine::Ref<Engine::Image>> sunImages;
    bool playPopOnEnable = false;
    float popDuration = 0.3F;
    /// Degrees a second.
    float turnSpeed = 10.0F;
    bool isPopAnimationActive = false;
    /// Game time.
    double popAnimationStartTime = 0.0;

    void PlayPop();

private:
    static constexpr float StartScale = 0.01F;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};

} // namespace Tovarin::UI::Widgets
