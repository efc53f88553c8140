#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Camera;
class Canvas;
class LocalizedText;
class Text;
} // namespace Engine

namespace Jestrum {
class GameManager;
}

namespace Jestrum::UI {

/// Base of every full-screen panel. It is shown and hidden by the canvas on its own object, which stays switched on,
/// so that a hidden panel still hears events and runs its routines.
class UIPanel : public Engine::Component {
public:
    Engine::Event<> OnPanelShown;
    Engine::Event<> OnPanelHidden;

    Engine::Ref<Engine::Canvas> Canvas();
    bool IsShown() const { return _isShown; }
    /// These two are empty until loading has finished.
    const Engine::Ref<Engine::Camera>& UICamera() const { return _uiCamera; }
    const Engine::Ref<Jestrum::GameManager>& GameManager() const { return _gameManager; }

    void Initialize(const Engine::Ref<Jestrum::GameManager>& gameManager, const Engine::Ref<Engine::Camera>& uiCamera);
    void ShowPanel();
    void HidePanel();

protected:
    virtual void OnInitialize() {}
    virtual void OnHidePanel();
    virtual void OnShowPanel();

    /// For a panel that one press answers: true for the first call of each showing, false for any later one.
    bool TakeAnswer() { return !std::exchange(_isAnswered, true); }

private:
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::Camera> _uiCamera;
    Engine::Ref<Jestrum::GameManager> _gameManager;
    bool _isShown = false;
    bool _isAnswered = false;
};

} // namespace Jestrum::UI
