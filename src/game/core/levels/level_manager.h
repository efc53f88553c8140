#pragma once

#include "game/core/levels/level.h"
#include "game/core/levels/level_data.h"

#include <string_view>
#include <vector>

namespace Jestrum {

namespace Idle {
class IdleEnvironmentController;
}

/// Turns the remote level order into levels: chooses the one that is due, puts it on the room's table, takes it away
/// again, and counts them.
class LevelManager : public Engine::Component {
public:
    struct CreatedLevel {
        Engine::Ref<Level> level;
        LevelDataHandle data;
    };

    /// A position in the level order, or among the levels that are drawn at random.
    struct Selection {
        int index = 0;
        bool isRandom = false;
    };

    /// Bonus levels are dropped from it on creation.
    std::vector<LevelDataHandle> levelData;
    LevelDataHandle packOpenLevelData;
    LevelDataHandle scratchLevelData;
    /// Once the order is used up, levels are drawn at random instead of starting over.
    bool isRandomActive = false;

    /// Of the last normal level, also while a bonus level runs; 0 before the first.
    int ActiveLevelID() const { return _activeLevelData ? _activeLevelData->levelID : 0; }
    int CurrentLevelID() const { return ActiveLevelID(); }
    int LevelNo() const;

    void SetIdleEnvironmentController(const Engine::Ref<Idle::IdleEnvironmentController>& room);
    /// Unknown ids are logged and skipped; an order without any valid one gives way to the built-in order.
    void DecideLevelOrder();
    static std::vector<int> ParseLevelOrderIDs(std::string_view text);
    Selection SelectLevelIndexByLevelNo(int levelNo) const;
    LevelDataHandle DecideLevelData(Selection selection) const;
    /// Whether a level with this id can be the one that the normal level `levelNo` plays: the one its place in the
    /// order holds, or any that may be drawn at random there.
    bool CanBeLevelID(int levelNo, int id) const;

    /// Replaces the current level with the normal level that is due.
    CreatedLevel PrepareCurrentLevel();
    CreatedLevel CreateLevelRuntime();
    /// Replaces the current level. The data that comes back is that of the last normal level.
    CreatedLevel CreateBonusLevel(BonusLevelType bonusLevelType);
    Engine::Ref<Level> CreateLevel(const LevelData& data) const;
    void DestroyLevel();

    void IncreaseLevel();
    void IncreaseRealLevel();
    void TableChanged();
    void ChangeEnvironment();

private:
    void OnCreate() override;

    std::vector<LevelDataHandle> LevelsInOrder(const std::vector<int>& ids) const;
    CreatedLevel Activate(const LevelData& data);

    LevelDataHandle _activeLevelData;
    Engine::Ref<Level> _activeLevel;
    /// The order in use, as ids.
    std::vector<int> _levelOrderID;
    std::vector<LevelDataHandle> _orderedLevelData;
    std::vector<LevelDataHandle> _levelDataRandom;
    /// Of the current normal level, in the list it was chosen from.
    int _currentLevelIndex = 0;
    Engine::Ref<Idle::IdleEnvironmentController> _idleEnvironmentController;
};

} // namespace Jestrum
