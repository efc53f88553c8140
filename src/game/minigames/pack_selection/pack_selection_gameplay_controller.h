#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/base_mini_gameplay_controller.h"

namespace Engine {
class VirtualCamera;
}

namespace Jestrum::PackSelectionGame {

class PackSelectionGame;

/// The bonus level in which the player picks a pack from a row and opens it. Afterwards a row of better packs drops
/// in, and an ad buys a pick from that one too. A pick gives its pack's cards at once; a quit after the ad and before
/// the pick gives the pack under the highlight.
class PackSelectionGameplayController : public BaseMiniGameplayController {
public:
    Engine::Ref<Engine::SceneObject> packOpenPoint;
    /// The first row.
    Engine::Ref<PackSelectionGame> packSelectionGame;
    Engine::Ref<Engine::VirtualCamera> packOpenCamera;
    Engine::Template<PackSelectionGame> rewardedPackSelectionGamePrefab;
    /// Where the first row goes.
    Engine::Ref<Engine::SceneObject> outOfScreenPoint;
    /// Where the second row starts and lands, and how it is turned.
    Engine::Vec3 rewardedGameAppearPos;
    Engine::Vec3 moveDownPosition;
    Engine::Vec3 tableRotation{0.0F, 15.0F, 0.0F};

    /// The second row, once the offer has brought it.
    const Engine::Ref<PackSelectionGame>& RewardedRow() const { return _rewardedPackSelection; }

    void PrepareMiniGame() override;
    void ChangeCamera(float /*seconds*/) override {}
    void StartMiniGame() override;
    void ResetMiniGame() override {}

private:
    void PackOpened(const std::vector<int>& ids);
    void ShowCardsEarnedFinished() { StartRoutine(RewardedRoutine()); }
    Engine::Routine RewardedRoutine();
    void CreateRewardedRow();

    void RewardedPressed();
    void RewardedFinished(bool wasWatched);
    void NoThanksPressed() { StartRoutine(DelayedFinish()); }
    Engine::Routine DelayedFinish();

    Engine::Ref<PackSelectionGame> _rewardedPackSelection;
};

} // namespace Jestrum::PackSelectionGame
