/*
 * Switches the button and both icons together between the offered and the disabled look.
 */
#include "widgets/buttons/upgrade_button.h"

namespace Tovarin::UI::Widgets {

void UpgradeButton::SetEnabled(bool enabled) {
    _isOffered = enabled;
    button->SetInteractable(enabled);
    upgradeIconImage->SetSprite(enabled ? _upgradeIconOriginalSprite : upgradeIconDisabledSprite);
    currencyIconImage->SetSprite(enabled ? _currencyIconOriginalSprite : currencyIconDisabledSprite);
}

// SetEnabled(true) puts back what is read here, so the images must still hold their enabled
// pictures.
void UpgradeButton::OnCreate() {
    _upgradeIconOriginalSprite = upgradeIconImage->GetSprite();
    _currencyIconOriginalSprite = currencyIconImage->GetSprite();
}

} // namespace Tovarin::UI::Widgets
