/*
 * Runs one showing of the leaderboard each time the panel is shown: the board grows into view, is
 * set up with a random climb, and plays its move after a delay. The board's completion event then
 * passes control to the game manager.
 */
#include "game/screens/leaderboard/leaderboard_panel.h"

#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/flow/game_manager.h"
#include "game/screens/leaderboard/leaderboard.h"

namespace Jestrum {
namespace {

constexpr float StartScale = 0.7F;
constexpr float FullScale = 0.85F;
constexpr float GrowDuration = 0.5F;
constexpr float MoveDelay = 1.0F;

} // namespace

void LeaderboardPanel::OnFirstFrame() {
    Leaderboard->LeaderBoardCompleted.Subscribe(this, &LeaderboardPanel::ContinueMainGame);
}

void LeaderboardPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    Leaderboard->Object()->SetLocalScale(StartScale);
    Engine::TweenScale(Leaderboard->Object(), FullScale, GrowDuration).SetEase(Engine::Ease::Linear);

    Leaderboard->Initialize();
    Leaderboard->InitBoard(Engine::Random::Range(Leaderboard->levelUpMin, Leaderboard->levelUpMax), 0);
    // Counted from the showing, not from the end of the growth: the board is at full size after
    // 0.5 seconds and moves at 1.
    Engine::DelayedCall(this, MoveDelay, [this] { Leaderboard->UpdateUserRank(); });
}

void LeaderboardPanel::ContinueMainGame() {
    GameManager::Instance()->ChangeCurrentGameStateAfterLeaderBoard();
}

} // namespace Jestrum
