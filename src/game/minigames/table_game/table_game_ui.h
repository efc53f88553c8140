#pragma once

#include "engine/core/type_name.h"
#include "engine/ui/selectable.h"
#include "game/core/flow/base_mini_game_ui.h"

namespace Jestrum {

/// Base of a table game's screen: it knows its level's controller, and its home button resets that before leaving.
template <class Controller>
class TableGameUI : public BaseMiniGameUI {
public:
    TableGameUI() { miniGameClassName = Engine::FullTypeName(typeid(Controller)); }

protected:
    /// An override calls this one.
    void OnCreate() override { homeButton->OnClick.Subscribe(this, &TableGameUI::HomeButtonClicked); }
    /// `controller` is the new level's.
    virtual void OnLevelPrepared() = 0;

    void OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) override {}
    void OnResetGame(BaseMiniGameplayController& /*miniGame*/) override {}
    void OnFinishGame(BaseMiniGameplayController& /*miniGame*/) override {}

    Engine::Ref<Controller> controller;

private:
    void OnPrepareMiniGame(BaseMiniGameplayController& miniGame) final {
        controller = dynamic_cast<Controller&>(miniGame);
        OnLevelPrepared();
    }

    void HomeButtonClicked() final {
        controller->ResetGameplay();
        BaseMiniGameUI::HomeButtonClicked();
    }
};

} // namespace Jestrum
