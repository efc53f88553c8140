/*
 * Counts frames over windows of refreshTime seconds and turns the shadows off after a window whose
 * rate is below the threshold. From then on OnFrame returns at once.
 */
#include "game/core/services/shadow_disabler.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace Jestrum {

void ShadowDisabler::DisableShadows() {
    if (light) {
        light->castsShadows = false;
    } else {
        Engine::Renderer::SetShadowsEnabled(false);
    }
    _disabledShadows = true;
}

void ShadowDisabler::OnFrame() {
    if (_disabledShadows) {
        return;
    }

    if (_timeCounter < refreshTime) {
        _timeCounter += Engine::Time::Delta();
        ++_frameCounter;
        return;
    }

    // Both counters are read and zeroed here, so the next window starts afresh. 29 frames in 1.0
    // second give 29, which is below 30.
    _lastFramerate = static_cast<float>(std::exchange(_frameCounter, 0)) / std::exchange(_timeCounter, 0.0F);
    if (_lastFramerate < static_cast<float>(frameThresholdToDisable)) {
        DisableShadows();
    }
}

} // namespace Jestrum
