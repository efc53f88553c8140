#pragma once

#include "engine/render/light.h"

namespace Jestrum {

/// Watches the frame rate, and turns its light's shadows off for good once the device proves too slow for them.
class ShadowDisabler : public Engine::Component {
public:
    /// Without one, the shadows of every light go: rooms and levels bring their own.
    Engine::Ref<Engine::Light> light;
    /// In frames a second.
    int frameThresholdToDisable = 30;
    /// Seconds of one measurement.
    float refreshTime = 1.0F;

    bool HasDisabledShadows() const { return _disabledShadows; }
    float LastFramerate() const { return _lastFramerate; }
    void DisableShadows();

private:
    void OnFrame() override;

    int _frameCounter = 0;
    float _timeCounter = 0.0F;
    float _lastFramerate = 0.0F;
    bool _disabledShadows = false;
};

} // namespace Jestrum
