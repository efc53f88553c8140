#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

#include <string>
#include <vector>

namespace Engine {
class TweenAnimation;
}

namespace Jestrum {

/// The button of one language, with a mark while that is the game's language.
class LanguageButton : public Engine::Component {
public:
    std::string languageName;
    std::string languageCode;
    /// There may be none.
    Engine::Ref<Engine::SceneObject> selectedMark;

    /// Finds the button on the same object.
    void Initialize();

    const Engine::Ref<Engine::Button>& Button() const { return _button; }
    const std::string& LanguageName() const { return languageName; }
    const std::string& LanguageCode() const { return languageCode; }

private:
    void RefreshMark() const;

    Engine::Ref<Engine::Button> _button;
};

} // namespace Jestrum

namespace Jestrum::UI {

/// The menu's settings: vibration, sound, language, and the way to the legal pages. Its canvas group shows and hides
/// it; its object stays on.
class SettingsPopup : public Engine::Component {
public:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> termsOfUseButton;
    Engine::Ref<Engine::Button> privacyPolicyButton;
    Engine::Ref<Engine::Toggle> vibrationToggle;
    Engine::Ref<Engine::Toggle> soundToggle;
    std::vector<Engine::Ref<LanguageButton>> languageButtons;
    /// Played on every showing. There may be none.
    Engine::Ref<Engine::TweenAnimation> entrance;

    bool IsShown() const { return _isShown; }
    Engine::Ref<Engine::CanvasGroup> CanvasGroup() const { return Object()->Get<Engine::CanvasGroup>(); }

    void Show();
    void Hide() { SetShown(false); }

private:
    void OnCreate() override;

    void SetListenersForLanguageButtons();
    void SetShown(bool isShown);

    void CloseButtonClicked();
    void TermsOfUseButtonClicked();
    void PrivacyPolicyButtonClicked();
    void VibrationToggleValueChanged(bool isOn);
    void SoundToggleValueChanged(bool isOn);

    bool _isShown = false;
};

} // namespace Jestrum::UI
