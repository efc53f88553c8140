/*
 * Opens the new-room notice on an event, growing it from scale zero, and closes it when the player
 * confirms. The menu buttons are hidden for that time and come back after the callback has run.
 */
#include "game/screens/overlays/new_environment_ui.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum::UI {
namespace {

constexpr float ScaleDuration = 0.5F;

} // namespace

void NewEnvironmentUI::ShowNewEnvironmentUI(const std::function<void()>& callback) {
    UIEventSystem::RaiseOnHideMenuButtons();

    // Without a picture the notice must still come, because only its button leads on.
    const auto picture = static_cast<std::size_t>(Idle::IdleSaveData::CurrentIdleEnvironmentIndex - 1);
    // Environment 1 takes picture 0. Environment 0 gives -1, which the cast turns into a huge
    // number, so this one check covers both ends.
    if (picture < newRoomSprites.size()) {
        newRoomImage->SetSprite(newRoomSprites[picture]);
    }

    _callback = callback;
    _isOpen = true;
    Object()->SetLocalScale(0.0F);
    ScaleTo(1.0F);
}

void NewEnvironmentUI::OnCreate() {
    Object()->SetLocalScale(0.0F);
    UIEventSystem::OnShowNewEnvironmentUI.Subscribe(this, &NewEnvironmentUI::ShowNewEnvironmentUI);
    continueButton->OnClick.Subscribe(this, &NewEnvironmentUI::OnButtonClicked);
}

void NewEnvironmentUI::OnButtonClicked() {
    // The button can still be pressed while the notice shrinks; a second press ends here.
    if (!std::exchange(_isOpen, false)) {
        return;
    }

    SoundManager::Instance()->PlayCollectButton();
    ScaleTo(0.0F);
    // Emptied before the call, so a callback that opens the notice again does not lose its new
    // one.
    if (const std::function<void()> callback = std::exchange(_callback, nullptr)) {
        callback();
    }
    UIEventSystem::RaiseOnShowMenuButtons();
}

void NewEnvironmentUI::ScaleTo(float scale) {
    Engine::KillTweens(Object());
    Engine::TweenScale(Object(), scale, ScaleDuration).SetEase(Engine::Ease::OutSine);
}

} // namespace Jestrum::UI
