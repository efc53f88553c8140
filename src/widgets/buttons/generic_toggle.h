#pragma once

#include "widgets/buttons/press_scale.h"

namespace Tovarin::UI::Widgets {

/// A toggle that squashes while it is pressed. Its image is the same on and off, and changes only to the disabled
/// sprite, if there is one.
class GenericToggle : public Engine::Toggle {
public:
    static constexpr float PressScaleFactor = PressScale::DefaultFactor;

private:
    void OnCreate() override;
    void OnFrame() override { _pressScale.Step(); }
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

    /// The picture while enabled; none is the one that the image began with.
    virtual Engine::SpriteHandle EnabledSprite() const { return nullptr; }

    PressScale _pressScale;
};

/// A toggle that shows its selected sprite while it is on. The picture changes before listeners hear of the value.
class ImageToggle : public GenericToggle {
private:
    Engine::SpriteHandle EnabledSprite() const override { return IsOn() ? spriteState.selected : nullptr; }
};

} // namespace Tovarin::UI::Widgets
