/*
 * Wires the two consent views to shared handlers and reports the answer. Each accept or reject
 * button ends in Close, which raises OnPanelClosed and then drops the listeners. The links only
 * raise their events and leave the panel open.
 */
#include "sdk/core/ui/privacy_policy_panel.h"

#include "engine/platform/device_info.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tovarin::MarketingSDK::Core::UI {

// Switches one view on and does not switch the other off, so it is meant for a single call per
// panel.
void PrivacyPolicyPanel::ShowPanel(ConsentRequirement requirement) {
    (requirement == ConsentRequirement::GDPR ? gdprPanel : privacyPanel)->SetActive(true);
}

void PrivacyPolicyPanel::OnCreate() {
    gdprPanelTitleText->SetText("Thanks for Playing\n" + Engine::DeviceInfo::Current().appName);

    // Both views are wired up whichever is shown later, because the requirement is not known until
    // ShowPanel.
    gdprPanelAcceptButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::MainPanelAcceptButtonClicked);
    gdprPanelRejectButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::MainPanelRejectButtonClicked);
    gdprPanelTermsOfUseButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::TermsOfUseButtonClicked);
    gdprPanelPrivacyPolicyButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::PrivacyPolicyButtonClicked);

    privacyPanelAcceptButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::SecondChancePanelAcceptButtonClicked);
    privacyPanelRejectButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::SecondChancePanelRejectButtonClicked);
    privacyPanelTermsOfUseButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::TermsOfUseButtonClicked);
    privacyPanelPrivacyPolicyButton->OnClick.Subscribe(this, &PrivacyPolicyPanel::PrivacyPolicyButtonClicked);
}

void PrivacyPolicyPanel::Close(bool accepted) {
    // Asked for first, so that a listener's failure cannot leave the panel standing.
    Engine::Destroy(Engine::Ref(Object()));
    // Uses a member after Destroy was asked for, so this counts on the object not being freed at
    // once. Listeners must still be attached here, hence the clearing comes after.
    OnPanelClosed.Raise(accepted);

    // Lets go of whatever the listeners captured, and a late click then reaches nobody.
    OnPanelClosed.Clear();
    OnTermsOfUseRequested.Clear();
    OnPrivacyPolicyRequested.Clear();
}

} // namespace Tovarin::MarketingSDK::Core::UI
