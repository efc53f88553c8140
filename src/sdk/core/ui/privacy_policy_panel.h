#pragma once

#include "engine/core/event.h"
#include "sdk/core/settings.h"

namespace Engine {
class Button;
class Text;
class Toggle;
} // namespace Engine

namespace Tovarin::MarketingSDK::Core::UI {

/// Asks the player for consent, in one of two views. Either answer closes and destroys it.
class PrivacyPolicyPanel : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> gdprPanel;
    Engine::Ref<Engine::Text> gdprPanelTitleText;
    Engine::Ref<Engine::Button> gdprPanelRejectButton;
    Engine::Ref<Engine::Button> gdprPanelAcceptButton;
    /// No rule reads these.
    std::vector<Engine::Ref<Engine::Toggle>> gdprPanelConsentToggles;
    Engine::Ref<Engine::Button> gdprPanelTermsOfUseButton;
    Engine::Ref<Engine::Button> gdprPanelPrivacyPolicyButton;

    Engine::Ref<Engine::SceneObject> privacyPanel;
    Engine::Ref<Engine::Button> privacyPanelRejectButton;
    Engine::Ref<Engine::Button> privacyPanelAcceptButton;
    Engine::Ref<Engine::Button> privacyPanelTermsOfUseButton;
    Engine::Ref<Engine::Button> privacyPanelPrivacyPolicyButton;

    Engine::Event<bool /*accepted*/> OnPanelClosed;
    Engine::Event<> OnTermsOfUseRequested;
    Engine::Event<> OnPrivacyPolicyRequested;

    /// Switches on the GDPR view for that requirement, and the privacy-policy view for any other.
    void ShowPanel(ConsentRequirement requirement);

    // The buttons. "Main" is the GDPR view, and "second chance" the privacy-policy view.
    void MainPanelAcceptButtonClicked() { Close(true); }
    void MainPanelRejectButtonClicked() { Close(false); }
    void SecondChancePanelAcceptButtonClicked() { Close(true); }
    void SecondChancePanelRejectButtonClicked() { Close(false); }
    void TermsOfUseButtonClicked() { OnTermsOfUseRequested.Raise(); }
    void PrivacyPolicyButtonClicked() { OnPrivacyPolicyRequested.Raise(); }

private:
    void OnCreate() override;

    void Close(bool accepted);
};

} // namespace Tovarin::MarketingSDK::Core::UI
