#pragma once

#include "game/core/data/global_save_data.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/screens/menu/menu_panel.h"
#include "game_support/game_test.h"

namespace Testing {

/// One of the games that are played for cards, started by the menu's play button.
template <class Controller, class Screen>
class TableGameTest : public GameTest {
protected:
    using Copies = std::map<int, int>;

    /// Runs to the menu, with the level on the table.
    void Prepare(int levelId) {
        UseDummyServices();
        StartAt(2, levelId);
        Launch();
        game = ActiveLevel().template As<Controller>();
        screen = Find<Screen>();
    }

    void PressPlay() {
        RunSeconds(1.0);
        TapOn(*Find<Jestrum::UI::MenuPanel>()->startButton);
        ASSERT_TRUE(RunUntilState(Jestrum::GameState::MainGameplay));
    }

    void GoHome() {
        TapOn(*screen->homeButton);
        ASSERT_TRUE(RunUntilState(Jestrum::GameState::Menu, 2.0));
    }

    /// By card id, without the cards that the player has none of.
    static Copies Owned() {
        Copies copies;
        for (const auto& [id, entry] : GlobalSaveData::CollectedCardDictionary) {
            if (entry.count != 0) {
                copies[id] = entry.count;
            }
        }
        return copies;
    }

    Engine::Ref<Controller> game;
    Engine::Ref<Screen> screen;
};

} // namespace Testing
