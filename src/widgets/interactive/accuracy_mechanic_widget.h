#pragma once

#include "engine/core/event.h"
#include "widgets/effects/gradient_color_image.h"

namespace Tovarin::UI::Widgets {

/// A test of timing: the player taps anywhere to catch a shuttling pin as near the middle of a band as they can.
class AccuracyMechanicWidget : public Engine::Component {
public:
    Engine::Ref<GradientColorImage> gradientColorImage;
    Engine::Ref<Engine::Image> pinImage;
    Engine::Color falseAreaColor{0.96F, 0.65F, 0.13F, 1.0F};
    Engine::Color correctAreaColor{0.56F, 0.83F, 0.16F, 1.0F};
    /// As shares of the bar.
    float correctAreaPosition = 0.5F;
    float correctAreaWidth = 0.25F;
    /// How much of the band counts as a perfect hit.
    float correctAreaSolidifyFactor = 0.0F;
    /// There and back.
    float pinLoopDuration = 2.0F;
    bool autoRandomPosition = false;

    /// Carries the accuracy, from 0 to 1.
    Engine::Event<float> OnUserClicked;

    /// From 0, where the band touches the bar's start, to 1, where it touches its end.
    void SetCorrectAreaPosition(float position);
    void SetRandomCorrectAreaPosition();

private:
    void OnEnable() override;
    void OnFrame() override;

    void Redraw() const;
    float Accuracy() const;

    double _pinMovementTime = 0.0;
    float _lastMovementFactor = 0.0F;
};

} // namespace Tovarin::UI::Widgets
