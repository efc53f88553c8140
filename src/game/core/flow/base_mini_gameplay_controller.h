#pragma once

#include "engine/scene/component.h"
#include "game/core/levels/level_data.h"

#include <string>
#include <vector>

namespace Jestrum {

class CameraController;
class CharacterController;
class Level;

/// What every mini-game's controller owes the level flow. A level is created (`SetLevelAndData`,
/// `SetUpperLevelManagers`, `PrepareMiniGame`), waits in the menu, and is started (`ChangeCamera`, `StartMiniGame`).
/// It may be reset and started again any number of times, and ends exactly once, through one of the `Finish` and
/// `Fail` operations. A bonus level is started at once and moves the camera itself.
class BaseMiniGameplayController : public Engine::Component {
public:
    /// Seconds from the room's camera to the level's, and back.
    static constexpr float CameraMoveDuration = 1.0F;

    virtual void SetLevelAndData(const Engine::Ref<Level>& level, const LevelDataHandle& data);
    /// Lays the table, which the player sees from the menu, and registers the cameras.
    virtual void PrepareMiniGame() = 0;
    virtual void ChangeCamera(float seconds) = 0;
    virtual void StartMiniGame() = 0;
    /// Stops and clears the game, so that `StartMiniGame` works again.
    virtual void ResetMiniGame() = 0;
    virtual void SetUpperLevelManagers(const Engine::Ref<Jestrum::CameraController>& cameras,
                                       const Engine::Ref<CharacterController>& crowd);
    virtual void RewardedWatchedAtTheEnd() { isRewardedWatched = true; }

    // These tell the mini-game's screen as well.
    void PrepareForLevel();
    void StartGameplay();
    void ResetGameplay();
    void ChangeCamera() { ChangeCamera(CameraMoveDuration); }

    /// The level is won.
    void FinishWithGameplayDone(bool wasBonusLevel, bool finishWithPanels);
    /// The level is lost. The flag chooses the layout of the fail screen's buttons.
    void FailMiniGame(bool isReversedRewarded);
    /// The cards become the player's, with the level's coins, and are shown on the end screen.
    void FinishWithOpenedCards(const std::vector<int>& ids);
    /// The same for cards that `GiveEarnedCards` gave, with the coins, as they were drawn.
    void FinishWithCardsGiven(const std::vector<int>& ids);
    /// The same, with the offer of another round for a rewarded ad.
    void FinishWithRewardedCardsOpened(const std::vector<int>& ids, bool wasBonusLevel, const std::string& buttonText,
                                       const std::string& adOrigin, const std::string& adPanel);

protected:
    const Engine::Ref<Jestrum::CameraController>& CameraController() const { return cameraController; }
    bool IsRewardedWatched() const { return isRewardedWatched; }

    Engine::Ref<Jestrum::CameraController> cameraController;
    /// The ad at the end of a bonus game was watched.
    bool isRewardedWatched = false;

private:
    void RewardedOfferAnswered(bool wasWatched);

    Engine::Ref<Level> _level;
};

} // namespace Jestrum
