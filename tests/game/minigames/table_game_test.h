#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/services/camera_controller.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/results/finish_fail_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game_support/curtain_check.h"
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

    /// Whether the 3-D view is behind a screen: a nearly opaque picture over the whole of it, on a canvas that draws.
    static bool IsViewCovered() {
        constexpr float NearlyOpaque = 0.85F;
        const Engine::Vec2 size = Engine::Screen::Size();
        for (const Engine::Ref<Engine::Image>& image : Engine::Scene::FindAll<Engine::Image>()) {
            const Engine::Ref<Engine::Canvas> canvas = image->Object()->template GetInParents<Engine::Canvas>();
            const Engine::Rect rect = image->GetRect()->ScreenRect();
            if (canvas && canvas->IsEnabled() && image->IsActiveAndEnabled() && image->Alpha() >= NearlyOpaque &&
                rect.min.x <= 0.0F && rect.min.y <= 0.0F && rect.max.x >= size.x && rect.max.y >= size.y) {
                return true;
            }
        }
        return false;
    }

    /// Runs until `panel` is drawn, and expects the view to be covered in every frame drawn until then.
    void ExpectCoveredUntilDrawn(Jestrum::UI::UIPanel& panel) {
        constexpr int MostFrames = 180;
        for (int frame = 1; frame <= MostFrames && !panel.Canvas()->IsEnabled(); ++frame) {
            RunFrames(1);
            EXPECT_TRUE(IsViewCovered()) << "the game's view is bare " << frame << " frames after the game";
        }
        EXPECT_TRUE(panel.Canvas()->IsEnabled());
    }

    Engine::Ref<Controller> game;
    Engine::Ref<Screen> screen;
};

/// The camera's move onto a table game, frame by frame, in a window of each shape.
template <class Controller, class Screen>
class TableGameMoveTest : public TableGameTest<Controller, Screen>, public ::testing::WithParamInterface<Engine::Vec2> {
protected:
    /// Once the camera rests on the table, no one of the crowd stands cut by the screen's top edge where the
    /// curtain does not hide them. In a move, whatever passes the edge is cut for a moment.
    void ExpectNoOneCutByTheTopBelowTheCurtain(int levelId) {
        using namespace Engine;
        const Vec2 window = this->GetParam();
        Jestrum::Idle::IdleSaveData::StoolCount = 6;
        Engine::Screen::SetSize(window);
        this->Prepare(levelId);
        this->RunSeconds(3.0);
        this->PressPlay();
        Testing::ExpectNoOneCutByTheTopBelowTheCurtain(
            *this->screen->Object()->Find("Curtain"), [this] { this->RunFrames(1); }, 240, "as the camera arrives");
    }
};

/// The window shapes that a table game's camera move is judged in, and their names in the test list.
inline const auto TableGameWindows =
    ::testing::Values(Engine::Vec2(411.0F, 960.0F), Engine::Vec2(540.0F, 960.0F), Engine::Vec2(720.0F, 960.0F));

inline std::string TableGameWindowName(const ::testing::TestParamInfo<Engine::Vec2>& info) {
    return std::to_string(static_cast<int>(info.param.x)) + "_wide";
}

} // namespace Testing
