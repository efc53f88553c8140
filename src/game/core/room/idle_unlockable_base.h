#pragma once

#include "engine/scene/scene.h"
#include "game/core/room/idle_unlockable_preset.h"
#include "game/core/room/unlockable_state.h"

namespace Jestrum::Idle {

class IdleUnlockableCanvas;
class IdleUnlockableResource;
class ParticlePool;
struct IdleUnlockableSaveData;

/// An object of the room that is upgraded level by level, for coins or for a rewarded ad. This class decides which of
/// the two its button asks for and takes the payment; its subclasses show the result.
class IdleUnlockableBase : public Engine::Component {
public:
    Engine::Ref<IdleUnlockableCanvas> unlockableCanvas;
    IdleUnlockablePreset presetData;

    /// The object's record in `IdleSaveData`, made at its start level if the save has none yet. Reading the level
    /// does not need it: `GetCurrentLevel` only looks the record up.
    IdleUnlockableSaveData& SaveData();
    int ID() const { return presetData.id; }
    int StartLevel() const { return presetData.startLevel; }
    bool IsAlwaysRewarded() const { return presetData.isAlwaysRewarded; }
    int GetDefaultLevel() const { return presetData.startLevel; }
    int GetMaxLevel() const { return presetData.maxLevel; }
    int GetCurrentLevel() const;
    bool IsMaxLevel() const { return GetCurrentLevel() == GetMaxLevel(); }
    UnlockableState State() const { return _state; }

    /// `saveData` is the object's record in `IdleSaveData`, whose level loading held to this object's levels.
    virtual void PrepareForRuntime(IdleUnlockableSaveData& saveData);
    /// Stores the new level together with the coins, so that neither reaches the device without the other.
    virtual void Upgrade(bool isFromRewarded);
    void ShowRewarded();

    void ShowCanvas();
    void HideCanvas();
    void CheckStateChange();
    /// Forcing shows at once; a release shows at the next `CheckStateChange`.
    void EnforceRewarded(bool isForced);
    void ResetSessionUpgradeCount() { _upgradeCountThisSession = 0; }

protected:
    /// The model of the current level, as a child of this object.
    Engine::Ref<IdleUnlockableResource> CreateModel() const;
    /// Plays one of the pool's effects over the whole object.
    void PlayEffect(ParticlePool& pool) const;

private:
    void OnCreate() override;

    int Price() const;
    void SetState(UnlockableState state);
    void OnCanvasButtonClicked();
    void Buy();
    void RewardedFinished(bool isEarned);

    UnlockableState _state = UnlockableState::Rewarded;
    int _upgradeCountThisSession = 0;
    bool _isForceRewarded = false;
};

} // namespace Jestrum::Idle
