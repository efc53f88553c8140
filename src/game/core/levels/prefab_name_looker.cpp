/*
 * Looks ids up in the tables of nameData and returns the content names found there. Lookups of a
 * single id throw when it is unknown, whereas the list lookups share NamesOf, which logs the id
 * and carries on.
 */
#include "game/core/levels/prefab_name_looker.h"

#include "engine/core/log.h"

namespace Jestrum {
namespace {

std::vector<std::string> NamesOf(const std::vector<int>& ids, const IntStringLookup& table, std::string_view kind) {
    std::vector<std::string> names;
    for (const int id : ids) {
        const auto found = table.find(id);
        if (found == table.end()) {
            Engine::Log::Error("Couldn't find the {} prefab name from the given id {}", kind, id);
        }
        // Pushed for unknown ids too, so that the result stays in step with `ids`: if the second
        // of three ids is unknown, the third name is still at index 2.
        names.push_back(found != table.end() ? found->second : std::string());
    }
    return names;
}

} // namespace

std::string PrefabNameLooker::GetLevelName(MiniGamePrefabType type) const {
    // Checked first so that a missing entry raises the engine's error with its own message, not
    // the lookup's.
    if (!nameData.miniGameNameLookup.contains(type)) {
        throw Engine::Error("Couldn't find the level prefab with the given id");
    }
    return nameData.miniGameNameLookup.at(type);
}

std::vector<std::string> PrefabNameLooker::GetMemeCardNamesByIds(const std::vector<int>& ids) const {
    return NamesOf(ids, nameData.memeLookup, "meme card");
}

std::vector<std::string> PrefabNameLooker::GetQuestionNamesByIds(const std::vector<int>& ids) const {
    return NamesOf(ids, nameData.questionNameLookup, "question");
}

std::string PrefabNameLooker::GetIdleEnvironmentNameById(int id) const {
    if (!nameData.idleEnvironmentLookup.contains(id)) {
        throw Engine::Error("Couldn't find the idle environment prefab with the id {}", id);
    }
    return nameData.idleEnvironmentLookup.at(id);
}

std::string PrefabNameLooker::GetIdleUnlockableResourceAssetPath(int id, int meshLevel) const {
    // The order of the two numbers matters: object 5 at level 2 is {5, 2}, a different entry from
    // {2, 5}.
    const IntIntKey key{id, meshLevel};
    if (!nameData.unlockableResourcePathLookup.contains(key)) {
        throw Engine::Error("Couldn't find unlockable resource with the unlockable id {} and level {}", id, meshLevel);
    }
    return nameData.unlockableResourcePathLookup.at(key);
}

} // namespace Jestrum
