#pragma once

// The builders behind `BuildScreens`. Each adds one screen canvas to `parent`.

#include "game/screens/ui_manager.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {

/// A panel on a hidden screen canvas of its own.
template <class Panel>
Engine::Ref<Panel> AddPanel(Theme::Node parent, std::string name, int layer = Theme::Layer::Screen) {
    const Engine::Ref<Engine::SceneObject> root = parent->AddChild(std::move(name));
    Theme::MakeScreen(root, layer)->SetEnabled(false);
    return root->Add<Panel>();
}

// loading_screens.cpp
Engine::Ref<UI::LoadingPanel> BuildLoadingPanel(Theme::Node parent);
void BuildPauseBreakPanel(Theme::Node parent);

// menu_screen.cpp
Engine::Ref<UI::MenuPanel> BuildMenuPanel(Theme::Node parent);

// result_screens.cpp
Engine::Ref<UI::FinishSuccessPanel> BuildSuccessPanel(Theme::Node parent);
Engine::Ref<UI::FinishFailPanel> BuildFailPanel(Theme::Node parent);
Engine::Ref<UI::CardsEarnedPanel> BuildCardsEarnedPanel(Theme::Node parent);
Engine::Ref<UI::MiniGameEndUI> BuildMiniGameEndPanel(Theme::Node parent);
Engine::Ref<UI::MiniGameEndWithRewarded> BuildRewardedEndPanel(Theme::Node parent);

// overlay_screens.cpp
void BuildCurrencyPanel(Theme::Node parent);
void BuildNewRoomNotice(Theme::Node parent);
Engine::Ref<Engine::SceneObject> BuildOfflineNotice(Theme::Node parent);

// wheel_screen.cpp
Engine::Ref<WheelOfFortune::WheelOfFortunePanel> BuildWheelPanel(Theme::Node parent);

// leaderboard_screen.cpp
Engine::Ref<LeaderboardPanel> BuildLeaderboardPanel(Theme::Node parent);

} // namespace Jestrum::Scenes
