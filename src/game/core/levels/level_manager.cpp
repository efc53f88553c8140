/*
 * Turns the stored count of normal levels into level data, and that data into a level object on
 * the room's table. Selection indexes the lists that DecideLevelOrder fills, so the order must be
 * decided before a level is made; the room must be set by then too, since its table gives the
 * position. A normal level goes through selection, data, template and instance, while a bonus
 * level has its data fixed by its type. Two separate counters in GlobalSaveData are involved:
 * realLevelCount chooses the level, and Level() is the number that LevelNo reports.
 */
#include "game/core/levels/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/number_list.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_environment_controller.h"

#include <algorithm>

namespace Jestrum {

void LevelManager::OnCreate() {
    // The ordered list and the random list are both built from levelData, so dropping bonus levels
    // here keeps them out of both. It has to happen before DecideLevelOrder copies the list.
    std::erase_if(levelData, [](const LevelDataHandle& data) { return data->IsBonusLevel(); });
    CoreEventSystem::OnTableChanged.Subscribe(this, &LevelManager::TableChanged);
}

int LevelManager::LevelNo() const {
    return GlobalSaveData::Level();
}

void LevelManager::SetIdleEnvironmentController(const Engine::Ref<Idle::IdleEnvironmentController>& room) {
    _idleEnvironmentController = room;
}

void LevelManager::DecideLevelOrder() {
    _levelDataRandom = levelData;
    // Tutorials leave only the random list. The order is looked up in levelData itself, so it can
    // still name a tutorial.
    std::erase_if(_levelDataRandom, [](const LevelDataHandle& data) { return data->IsTutorial(); });

    _levelOrderID = ParseLevelOrderIDs(RemoteConfigs::LevelOrder);
    _orderedLevelData = LevelsInOrder(_levelOrderID);
    if (_orderedLevelData.empty()) {
        Engine::Log::Error("The level order \"{}\" names no level; using the built-in one.", RemoteConfigs::LevelOrder);
        _levelOrderID = ParseLevelOrderIDs(RemoteConfigs::BuiltInLevelOrder);
        _orderedLevelData = LevelsInOrder(_levelOrderID);
    }
}

std::vector<int> LevelManager::ParseLevelOrderIDs(std::string_view text) {
    return ParseNumberList(text);
}

std::vector<LevelDataHandle> LevelManager::LevelsInOrder(const std::vector<int>& ids) const {
    std::vector<LevelDataHandle> levels;
    // An id listed twice takes two places. A skipped id closes the gap: with 4, 99, 7 and no level
    // 99, the second level played is 7.
    for (const int id : ids) {
        const auto found = std::ranges::find(levelData, id, &LevelData::LevelID);
        if (found == levelData.end()) {
            Engine::Log::Error("Invalid level id: {}", id);
        } else {
            levels.push_back(*found);
        }
    }
    return levels;
}

LevelManager::Selection LevelManager::SelectLevelIndexByLevelNo(int levelNo) const {
    const int orderedCount = static_cast<int>(_orderedLevelData.size());
    if (orderedCount == 0) {
        throw Engine::Error("There is no level to play.");
    }

    // With 10 ordered levels, level 10 gives index 9. Level 11 is drawn from the random list if
    // isRandomActive is set, and otherwise starts over at index 0. Numbers below 1 count as level
    // 1.
    if (isRandomActive && orderedCount < levelNo) {
        return {Engine::Random::Range(0, static_cast<int>(_levelDataRandom.size())), true};
    }
    return {(std::max(levelNo, 1) - 1) % orderedCount, false};
}

LevelDataHandle LevelManager::DecideLevelData(Selection selection) const {
    // The index means something only in the list it was chosen from, so the flag has to travel
    // with it.
    return (selection.isRandom ? _levelDataRandom : _orderedLevelData).at(static_cast<std::size_t>(selection.index));
}

// Follows the rule of SelectLevelIndexByLevelNo without drawing a level, so the two must change
// together. It differs at the edges: a number below 1 or an empty order gives false here, not
// level 1 or an exception. For the order 5, 8, 2, level 5 has index 4 % 3 = 1, so only id 8 fits.
bool LevelManager::CanBeLevelID(int levelNo, int id) const {
    if (levelNo < 1 || _orderedLevelData.empty()) {
        return false;
    }
    const int orderedCount = static_cast<int>(_orderedLevelData.size());
    if (isRandomActive && orderedCount < levelNo) {
        return std::ranges::find(_levelDataRandom, id, &LevelData::LevelID) != _levelDataRandom.end();
    }
    return _orderedLevelData.at(static_cast<std::size_t>((levelNo - 1) % orderedCount))->levelID == id;
}

LevelManager::CreatedLevel LevelManager::PrepareCurrentLevel() {
    DestroyLevel();
    return CreateLevelRuntime();
}

LevelManager::CreatedLevel LevelManager::CreateLevelRuntime() {
    // Past the end of the order each call may draw a different level for the same count, so the
    // choice is kept in the members rather than selected again.
    const Selection selection = SelectLevelIndexByLevelNo(GlobalSaveData::realLevelCount);
    _currentLevelIndex = selection.index;
    _activeLevelData = DecideLevelData(selection);
    return Activate(*_activeLevelData);
}

LevelManager::CreatedLevel LevelManager::CreateBonusLevel(BonusLevelType bonusLevelType) {
    DestroyLevel();
    // A count of 8 selects level 7; a count of 1 would give 0 and is held at 1.
    if (!_activeLevelData) {
        // Made before any normal level of this run, as at a launch: the last normal level is the one before the count.
        _activeLevelData = DecideLevelData(SelectLevelIndexByLevelNo(std::max(GlobalSaveData::realLevelCount - 1, 1)));
    }
    switch (bonusLevelType) {
    case BonusLevelType::PackOpen: return Activate(*packOpenLevelData);
    case BonusLevelType::Scratch: return Activate(*scratchLevelData);
    }
    throw Engine::ArgumentOutOfRangeError("bonusLevelType", bonusLevelType);
}

// Builds the level from `data` but returns _activeLevelData. The two are the same for a normal
// level and differ for a bonus level.
LevelManager::CreatedLevel LevelManager::Activate(const LevelData& data) {
    _activeLevel = CreateLevel(data);
    // The level that this one replaces, and with it the last hold on its pictures, goes at the end of the frame.
    StartRoutine(ResourceSystem::CleanResourcesOnceFreed());
    return {_activeLevel, _activeLevelData};
}

Engine::Ref<Level> LevelManager::CreateLevel(const LevelData& data) const {
    const Engine::Template<Level> prefab = ResourceSystem::Instance()->GetLevelPrefab(data.CardGamePrefabType());
    return Engine::Instantiate(prefab, _idleEnvironmentController->GetTablePosition(), Engine::Quat());
}

void LevelManager::DestroyLevel() {
    if (_activeLevel) {
        Engine::Destroy(Engine::Ref(_activeLevel->Object()));
    }
}

void LevelManager::IncreaseLevel() {
    // A level passed at the top of the stored range is still counted, so that play goes on; the next load holds it.
    GlobalSaveData::SetLevel(GlobalSaveData::Level() + 1);
    GlobalSaveData::Store();
}

void LevelManager::IncreaseRealLevel() {
    // The next selection reads this count, so raising it is what moves play on to the next level.
    ++GlobalSaveData::realLevelCount;
    GlobalSaveData::Store();
}

void LevelManager::TableChanged() {
    // The level is moved rather than made again, so a game in progress keeps its state. With no
    // level there is nothing to do, as CreateLevel asks for the table's position itself.
    if (_activeLevel) {
        _activeLevel->Object()->SetPosition(_idleEnvironmentController->GetTablePosition());
    }
}

void LevelManager::ChangeEnvironment() {
    _idleEnvironmentController->SrAbChange();
}

} // namespace Jestrum
