#pragma once

#include "game/screens/ui_panel.h"

namespace UI {
class Leaderboard;
}

namespace Jestrum {

/// Plays the leaderboard between two levels, and leads on to the menu when that is done.
class LeaderboardPanel : public UI::UIPanel {
public:
    Engine::Ref<::UI::Leaderboard> Leaderboard;

private:
    void OnFirstFrame() override;
    void OnShowPanel() override;

    void ContinueMainGame();
};

} // namespace Jestrum
