#pragma once

#include "game/core/room/idle_unlockable_base.h"

namespace Jestrum::Idle {

/// A room object with one model, or none at level 0: the table, the book stand or a decoration.
class IdleUnlockable : public IdleUnlockableBase {
public:
    void PrepareForRuntime(IdleUnlockableSaveData& saveData) override;
    void Upgrade(bool isFromRewarded) override;

    /// Where things are put on the current model, which must have an `IdleTable`.
    Engine::Vec3 GetTablePosition() const;

private:
    Engine::Routine SwapModel();

    Engine::Ref<IdleUnlockableResource> _activeUnlockableResource;
};

/// The crowd's stools. Their number is saved apart from their level and carries over from room to room.
class StoolUnlockable : public IdleUnlockableBase {
public:
    void SetPositions(std::vector<Engine::Ref<Engine::SceneObject>> positions) {
        _stoolPositions = std::move(positions);
    }

    void PrepareForRuntime(IdleUnlockableSaveData& saveData) override;
    void Upgrade(bool isFromRewarded) override;

private:
    /// The anchors of the stools that have been bought, as far as the room has any.
    std::span<const Engine::Ref<Engine::SceneObject>> Seats() const;
    void CreateStools();
    Engine::Routine SwapStools();

    std::vector<Engine::Ref<Engine::SceneObject>> _stools;
    std::vector<Engine::Ref<Engine::SceneObject>> _stoolPositions;
};

} // namespace Jestrum::Idle
