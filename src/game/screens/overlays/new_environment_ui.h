#pragma once

#include "engine/ui/selectable.h"

namespace Jestrum::UI {

/// The notice that a new room has opened. It is there all the time, at scale zero while it has nothing to say.
class NewEnvironmentUI : public Engine::Component {
public:
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Image> newRoomImage;
    /// One for each room after the first.
    std::vector<Engine::SpriteHandle> newRoomSprites;

    /// `callback` runs when the player has confirmed.
    void ShowNewEnvironmentUI(const std::function<void()>& callback);

private:
    void OnCreate() override;

    void OnButtonClicked();
    void ScaleTo(float scale);

    std::function<void()> _callback;
    bool _isOpen = false;
};

} // namespace Jestrum::UI
