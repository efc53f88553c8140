/*
 * Runs the menu's settings popup and its language buttons. Creation wires the controls once, and
 * showing copies GameManager's vibration and sound settings into the toggles before the popup
 * becomes visible. From then on a flipped toggle writes its value back to GameManager. A language
 * button sets the language and touches no mark itself: the marks follow Localization's change
 * event.
 */
#include "game/screens/menu/settings_popup.h"

#include "engine/assets/localization.h"
#include "engine/tween/tween_animation.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"

namespace Jestrum {

void LanguageButton::Initialize() {
    _button = Object()->Get<Engine::Button>();
    // Each button listens for itself, so one change of language both clears the old mark and sets
    // the new one. The direct call below gives the mark its state before any change has happened.
    Engine::Localization::OnLanguageChanged.Subscribe(this, &LanguageButton::RefreshMark);
    RefreshMark();
}

void LanguageButton::RefreshMark() const {
    if (selectedMark) {
        selectedMark->SetActive(languageCode == Engine::Localization::CurrentCode());
    }
}

} // namespace Jestrum

namespace Jestrum::UI {

using Common::HapticHelper;
using Common::HapticType;

void SettingsPopup::Show() {
    // Set without notifying, because a notification while the popup is already shown would run the
    // toggle handlers, with their haptic and click, as if the player had pressed.
    vibrationToggle->SetOnWithoutNotify(GameManager::Instance()->IsVibrationEnabled());
    soundToggle->SetOnWithoutNotify(GameManager::Instance()->IsSoundEnabled());
    SetShown(true);

    if (entrance) {
        entrance->Restart();
    }
}

void SettingsPopup::OnCreate() {
    closeButton->OnClick.Subscribe(this, &SettingsPopup::CloseButtonClicked);
    termsOfUseButton->OnClick.Subscribe(this, &SettingsPopup::TermsOfUseButtonClicked);
    privacyPolicyButton->OnClick.Subscribe(this, &SettingsPopup::PrivacyPolicyButtonClicked);
    vibrationToggle->OnValueChanged.Subscribe(this, &SettingsPopup::VibrationToggleValueChanged);
    soundToggle->OnValueChanged.Subscribe(this, &SettingsPopup::SoundToggleValueChanged);
    SetListenersForLanguageButtons();
}

void SettingsPopup::SetListenersForLanguageButtons() {
    for (const Engine::Ref<LanguageButton>& language : languageButtons) {
        // Must come before `Button()`, which returns the reference that this call fills.
        language->Initialize();
        // The handler outlives the loop, so it keeps its own copy of the reference.
        language->Button()->OnClick.Subscribe(this, [language] {
            HapticHelper::Play(HapticType::LightImpact);
            SoundManager::Instance()->PlayPanelClick();
            Engine::Localization::SetLanguage(language->LanguageCode());
        });
    }
}

void SettingsPopup::SetShown(bool isShown) {
    const Engine::Ref<Engine::CanvasGroup> group = CanvasGroup();
    // Alpha alone would leave an invisible popup that still takes touches, so all three change
    // together.
    group->SetAlpha(isShown ? 1.0F : 0.0F);
    group->SetInteractable(isShown);
    group->SetBlocksTouches(isShown);
    _isShown = isShown;
}

void SettingsPopup::CloseButtonClicked() {
    HapticHelper::Play(HapticType::LightImpact);
    SoundManager::Instance()->PlayCloseButton();
    Hide();
}

void SettingsPopup::TermsOfUseButtonClicked() {
    if (const auto consent = Sdk::MarketingSDK::DataCollectionManager()) {
        consent->OpenTermsOfUsePage();
    }
}

void SettingsPopup::PrivacyPolicyButtonClicked() {
    if (const auto consent = Sdk::MarketingSDK::DataCollectionManager()) {
        consent->OpenPrivacyPolicyPage();
    }
}

void SettingsPopup::VibrationToggleValueChanged(bool isOn) {
    // A change that arrives while the popup is hidden is not the player's and must not reach the
    // settings.
    if (_isShown) {
        HapticHelper::Play(HapticType::LightImpact);
        GameManager::Instance()->SetIsVibrationEnabled(isOn);
        SoundManager::Instance()->PlayPanelClick();
    }
}

void SettingsPopup::SoundToggleValueChanged(bool isOn) {
    if (_isShown) {
        HapticHelper::Play(HapticType::LightImpact);
        GameManager::Instance()->SetIsSoundEnabled(isOn);
        SoundManager::Instance()->PlayPanelClick();
    }
}

} // namespace Jestrum::UI
