#include "sdk/core/ui/privacy_policy_panel.h"

#include "engine/platform/device_info.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tovarin::MarketingSDK::Core::UI {

void PrivacyPolicyPanel::ShowPanel(ConsentRequirement requirement) {
    (requirement == ConsentRequirement::GDPR ? gdprPanel : privacyPanel)->SetActive(true);
}

void PrivacyPolicyPanel::OnCreate() {
    gdprPanelTitleText->SetText("Thanks for Playing\n" + Engine::DeviceInfo::Current().appName);

    for (const auto& button : {gdprPanelAcceptButton, privacyPanelAcceptButton}) {
        button->OnClick.Subscribe(this, [this] { Close(true); });
    }
    for (const auto& button : {gdprPanelRejectButton, privacyPanelRejectButton}) {
        button->OnClick.Subscribe(this, [this] { Close(false); });
    }
    for (const auto& button : {gdprPanelTermsOfUseButton, privacyPanelTermsOfUseButton}) {
        button->OnClick.Subscribe(this, [this] { OnTermsOfUseRequested.Raise(); });
    }
    for (const auto& button : {gdprPanelPrivacyPolicyButton, privacyPanelPrivacyPolicyButton}) {
        button->OnClick.Subscribe(this, [this] { OnPrivacyPolicyRequested.Raise(); });
    }
}

void PrivacyPolicyPanel::Close(bool accepted) {
    // Asked for first, so that a listener's failure cannot leave the panel standing.
    Engine::Destroy(Engine::Ref(Object()));
    OnPanelClosed.Raise(accepted);

    OnPanelClosed.Clear();
    OnTermsOfUseRequested.Clear();
    OnPrivacyPolicyRequested.Clear();
}

} // namespace Tovarin::MarketingSDK::Core::UI
