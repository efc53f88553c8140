#pragma once

#include "engine/scene/scene.h"
#include "game/core/room/idle_unlockable_preset.h"

namespace Engine {
class VirtualCamera;
}

namespace Jestrum::Idle {

class IdleUnlockable;
class IdleUnlockableBase;
class StoolUnlockable;

/// A room: its upgradable objects, the seats of its crowd, the place of its store and its three views.
class IdleEnvironment : public Engine::Component {
public:
    int id = 0;
    /// Every upgradable object, the three below included.
    std::vector<Engine::Ref<IdleUnlockableBase>> unlockables;
    /// One for each possible stool, in seat order, at the height of the table top.
    std::vector<Engine::Ref<Engine::SceneObject>> stoolPositions;
    Engine::Ref<IdleUnlockable> tableUnlockable;
    Engine::Ref<StoolUnlockable> stoolUnlockable;
    Engine::Ref<IdleUnlockable> bookStandUnlockable;
    Engine::Ref<Engine::SceneObject> storePosition;
    Engine::Ref<Engine::VirtualCamera> idleCamera;
    Engine::Ref<Engine::VirtualCamera> collectionBookCamera;
    Engine::Ref<Engine::VirtualCamera> storeCamera;

    int ID() const { return id; }
    const std::vector<Engine::Ref<IdleUnlockableBase>>& Unlockables() const { return unlockables; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& StoolPositions() const { return stoolPositions; }
    const Engine::Ref<IdleUnlockable>& TableUnlockable() const { return tableUnlockable; }
    const Engine::Ref<IdleUnlockable>& BookStandUnlockable() const { return bookStandUnlockable; }
    Engine::Vec3 StorePosition() const { return storePosition->Position(); }
    const Engine::Ref<Engine::VirtualCamera>& IdleCamera() const { return idleCamera; }
    const Engine::Ref<Engine::VirtualCamera>& CollectionBookCamera() const { return collectionBookCamera; }
    const Engine::Ref<Engine::VirtualCamera>& StoreCamera() const { return storeCamera; }
    void PrepareStools() const;
};

/// A room as the content holds it: what can be known without building it, and how to build it.
struct IdleEnvironmentAsset {
    int id = 0;
    std::vector<IdleUnlockablePreset> presets;
    /// The room's stool places: as many as its `stoolPositions`.
    int stoolPlaces = 0;
    Engine::Template<IdleEnvironment> prefab;
};

} // namespace Jestrum::Idle
