#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/data/idle_save_data.h"

#include <optional>
#include <vector>

namespace Jestrum {
class CameraController;
}

namespace Jestrum::Idle {

class IdleEnvironment;
class IdleUnlockableBase;

/// Keeps the room that every level is played in. It builds the current one, shows and hides its upgrade buttons,
/// limits how many upgrades in a row coins can buy, and moves on to the next room when this one is complete.
class IdleEnvironmentController : public Engine::Component {
public:
    Engine::Ref<CameraController> cameraController;
    /// Which rooms follow each other, at the normal, the slow and the fast pace.
    std::vector<int> environmentsOrder;
    std::vector<int> environmentsOrderAb;
    std::vector<int> environmentsOrderNewAb;
    /// After this many purchases between two levels, only ads buy more.
    int upgradeThresholdForSameSession = 0;

    // Start-up, in this order.
    void SetLevelOrder();
    void InitSaveData();
    void PrepareForRuntime();

    Engine::Ref<IdleEnvironment> ActiveEnvironment() const { return _activeEnvironment; }
    void CreateCurrentEnvironment();
    /// Chooses the room order anew after its switches have changed, and rebuilds the room.
    void SrAbChange();

    /// Does nothing on the first level.
    void ShowUnlockableCanvases();
    void HideUnlockableCanvases();
    /// Lifts the limit on upgrades in a row.
    void ResetUnlockedCounts();

    Engine::Vec3 GetTablePosition() const;
    Engine::Vec3 GetBookPosition() const;
    Engine::Vec3 GetStorePosition() const;

    /// Upgrades of the objects that count towards the room's progress: possible ones, and those made.
    int GetMaxUnlockableAmount() const;
    int GetCurrentUnlockableAmount() const;
    /// Whether the room is complete and another follows it.
    bool CheckIfNewEnvironmentReq() const;
    /// The room standing is complete, another follows it, and the notice of that one has not been shown.
    bool IsNewRoomNoticeOwed() const;

    /// What the content lets the room's stored fields hold: read from the catalog when first asked, which loading
    /// does, before the controller wakes. Nothing while the catalog is not there.
    const RoomContent* Content();

private:
    void OnCreate() override;

    void MoneyAdded(int amount);
    void UnlockableUpgraded(bool isFromRewarded);
    void UnlockableRewardedWatched() { ResetUnlockedCounts(); }
    void MaxUnlockablesReached();
    /// Once every counted object of the room is at its top: the room is marked complete and its completion reported,
    /// in the frame of the upgrade that completes it, so that the store of that upgrade holds both. The full bar then
    /// moves on to the next room and shows its notice, at the launch too if the program ended before.
    void CompleteRoom();
    void CreateNewEnvironmentCallback();
    bool IsInLastRoom() const;
    int SumOverCounted(int (IdleUnlockableBase::*level)() const) const;
    /// The room order that the switches choose.
    const std::vector<int>& OrderInUse() const;

    int _unlockablesUnlockedThisSession = 0;
    Engine::Ref<IdleEnvironment> _activeEnvironment;
    bool _isStoreOpen = false;
    std::vector<int> _environmentsOrder;
    std::optional<RoomContent> _content;
};

} // namespace Jestrum::Idle
