#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Tovarin::UI::Widgets {

/// Base of the widgets that show an amount from 0 to 1 by filling an image, at once or at a steady speed.
class FillWidget : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fillImage;
    /// Shows the percentage. There may be none.
    Engine::Ref<Engine::Text> progressText;
    bool useTimedFill = false;
    /// Amount a second.
    float timedFillSpeed = 1.0F;

    Engine::Event<> OnTimedFillFinished;

    float FillAmount() const { return fillImage->FillAmount(); }

protected:
    /// An amount that is already shown only ends a timed fill there; then this answers false.
    bool SetTarget(float fillAmount);
    void ShowTargetUnlessTimed(bool instant);
    virtual void Refresh(float amount);

private:
    void OnCreate() override;
    void OnLateFrame() override;

    float _timedFillTargetAmount = 0.0F;
};

/// A bar with a percentage, or a text of the caller's, and an optional colour ramp.
class GenericProgressBar : public FillWidget {
public:
    bool useDynamicColoring = false;
    Engine::Color startDynamicColor = Engine::Color::Clear();
    Engine::Color endDynamicColor = Engine::Color::Clear();

    /// A `percentageText` that is not empty is shown in place of the percentage.
    void SetFill(float fillAmount, bool instant = false, std::string percentageText = {});

private:
    void Refresh(float amount) override;

    std::string _customPercentageText;
};

/// The picture of something that is being unlocked, which fills as the player gets closer.
class UnlockProgressWidget : public FillWidget {
public:
    void SetFill(float fillAmount, bool instant = false);
    void SetSprite(Engine::SpriteHandle sprite) const { fillImage->SetSprite(std::move(sprite)); }
};

} // namespace Tovarin::UI::Widgets
