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
    leaderboard->LeaderBoardCompleted.Subscribe(this, &LeaderboardPanel::ContinueMainGame);
}

void LeaderboardPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    leaderboard->Object()->SetLocalScale(StartScale);
    Engine::TweenScale(leaderboard->Object(), FullScale, GrowDuration).SetEase(Engine::Ease::Linear);

    leaderboard->Initialize();
    leaderboard->InitBoard(Engine::Random::Range(leaderboard->levelUpMin, leaderboard->levelUpMax), 0);
    Engine::DelayedCall(this, MoveDelay, [this] { leaderboard->UpdateUserRank(); });
}

void LeaderboardPanel::ContinueMainGame() {
    GameManager::Instance()->ChangeCurrentGameStateAfterLeaderBoard();
}

} // namespace Jestrum
