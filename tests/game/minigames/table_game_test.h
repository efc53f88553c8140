#pragma once

#include "game/core/data/global_save_data.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/screens/menu/menu_panel.h"
#include "game_support/screen_test.h"

namespace Testing {

/// One of the games that are played for cards, started by the menu's play button.
template <class Controller, class Screen>
class TableGameTest : public ScreenTest {
protected:
    /// Runs to the menu, with the level on the table.
    void Prepare(int levelId) {
        UseDummyServices();
        StartAt(2, levelId);
        Launch();
        game = ActiveLevel().template As<Controller>();
        screen = Find<Screen>();
    }

    void PressPlay() {
        Press(Screens().menuPanel->startButton);
        ASSERT_TRUE(RunUntilState(Jestrum::GameState::MainGameplay));
    }

    void GoHome() {
        TapOn(*screen->homeButton);
        ASSERT_TRUE(RunUntilState(Jestrum::GameState::Menu, 2.0));
    }

    Engine::Ref<Controller> game;
    Engine::Ref<Screen> screen;
};

} // namespace Testing
