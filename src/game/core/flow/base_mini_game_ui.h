#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>

namespace Engine {
class Button;
class Camera;
class Canvas;
} // namespace Engine

namespace Jestrum {

class BaseMiniGameplayController;

/// A mini-game's screen: a canvas inside the gameplay panel that lives for the whole run and serves every level of its
/// game. It hears of each step of a level just before the controller takes it; of a reset, just after.
class BaseMiniGameUI : public Engine::Component {
public:
    /// `Engine::FullTypeName` of the controller that this screen serves.
    std::string miniGameClassName;
    /// The term of what the gameplay panel says while the level waits.
    std::string gameInfoText;
    /// A derived screen binds it to `HomeButtonClicked`.
    Engine::Ref<Engine::Button> homeButton;

    Engine::Event<> OnPanelShown;
    Engine::Event<> OnPanelHidden;
    Engine::Event<const std::string&> OnChangeInfoTextRequested;
    Engine::Event<> OnHomeButtonClicked;

    /// The canvas on the same object.
    Engine::Ref<Engine::Canvas> Canvas();
    const Engine::Ref<Engine::Camera>& UICamera() const { return _uiCamera; }
    bool IsShown() const { return _isShown; }

    void Initialize(const Engine::Ref<Engine::Camera>& camera) { _uiCamera = camera; }
    void PrepareMiniGame(BaseMiniGameplayController& miniGame);
    void StartMiniGame(BaseMiniGameplayController& miniGame) { OnStartMiniGame(miniGame); }
    void ResetMiniGame(BaseMiniGameplayController& miniGame) { OnResetGame(miniGame); }
    void FinishMiniGame(BaseMiniGameplayController& miniGame) { OnFinishGame(miniGame); }
    void ShowPanel();
    void HidePanel();
    void RequestChangeInfoText(const std::string& text) { OnChangeInfoTextRequested.Raise(text); }
    /// The level has been counted won with what it pays: leaving now would let it be played and paid again, so the
    /// home button stays off until the next level is prepared.
    void LockHomeButton();

protected:
    virtual void OnPrepareMiniGame(BaseMiniGameplayController& miniGame) = 0;
    virtual void OnStartMiniGame(BaseMiniGameplayController& miniGame) = 0;
    /// The level's result has been dealt with.
    virtual void OnFinishGame(BaseMiniGameplayController& miniGame) = 0;
    virtual void OnResetGame(BaseMiniGameplayController& miniGame) = 0;
    virtual void OnHidePanel();
    virtual void OnShowPanel();
    /// An override resets its controller first.
    virtual void HomeButtonClicked() { OnHomeButtonClicked.Raise(); }
    /// Turns the home button on or off, but never on once the level is counted.
    void EnableHomeButton(bool isEnabled) const;

private:
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::Camera> _uiCamera;
    bool _isShown = false;
    bool _isHomeLocked = false;
};

} // namespace Jestrum
