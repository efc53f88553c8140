#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tovarin::UI::Widgets {

/// A button with a title, a price and two icons that change their pictures while it is disabled.
class UpgradeButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> currencyText;
    Engine::Ref<Engine::Image> upgradeIconImage;
    Engine::Ref<Engine::Image> currencyIconImage;
    Engine::SpriteHandle upgradeIconDisabledSprite;
    Engine::SpriteHandle currencyIconDisabledSprite;

    void SetCurrency(int currencyAmount) { currencyText->SetText(std::to_string(currencyAmount)); }
    void SetTitleText(std::string text) { titleText->SetText(std::move(text)); }

    /// These two are about the offer, and hide the component's own switch.
    bool IsEnabled() const { return _isOffered; }
    void SetEnabled(bool enabled);

private:
    void OnCreate() override;

    bool _isOffered = true;
    Engine::SpriteHandle _upgradeIconOriginalSprite;
    Engine::SpriteHandle _currencyIconOriginalSprite;
};

} // namespace Tovarin::UI::Widgets
