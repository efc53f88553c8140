#pragma once

#include "widgets/buttons/press_scale.h"

namespace Tovarin::UI::Widgets {

/// A button that squashes while it is pressed. With the sprite-swap transition it shows its disabled sprite, if it has
/// one, while it is disabled; it never shows any other state sprite or a tint.
class GenericButton : public Engine::Button {
public:
    float pressScaleFactor = PressScale::DefaultFactor;
    float scaleLerpTime = PressScale::DefaultRate;

protected:
    void OnCreate() override;
    void OnFrame() override { _pressScale.Step(scaleLerpTime); }
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

private:
    PressScale _pressScale;
};

/// The button of an offer that is paid by watching an ad: a band of light sweeps across it while it is enabled.
class RewardedButton : public GenericButton {
public:
    /// Sweeps a second.
    static constexpr float ShinyEffectSpeed = 0.5F;

private:
    void OnFirstFrame() override { _shinyEffect = Object()->Get<Engine::ShineEffect>(); }
    void OnFrame() override;
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

    Engine::Ref<Engine::ShineEffect> _shinyEffect;
    bool _isDisabled = false;
};

} // namespace Tovarin::UI::Widgets
