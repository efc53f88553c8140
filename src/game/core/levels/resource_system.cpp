/*
 * Resolves ids to names through nameLooker, names to content paths, and paths to loaded content.
 * Cards and questions are parsed here and cached by name in two maps, so repeated requests share
 * one object. Levels, rooms and room objects go to the loader functions, which must be set before
 * they are asked for. Cached entries stay until CleanResources finds that nothing else holds them.
 */
#include "game/core/levels/resource_system.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "game/core/levels/prefab_name_looker.h"

namespace Jestrum {
namespace {

Engine::Path FileOf(std::string_view contentPath) {
    return Engine::Paths::Content() / fmt::format("{}.json", contentPath);
}

std::string PathOf(std::string_view folder, std::string_view name) {
    return fmt::format("{}/{}", folder, name);
}

// Returns one handle for each name, in the same order. A name that comes twice is read once and
// gives the same handle both times. The asset is loaded before the entry is made, so a load that
// throws leaves no half-made entry in `loaded`.
template <class Asset>
std::vector<std::shared_ptr<const Asset>> LoadAll(std::string_view folder, const std::vector<std::string>& names,
                                                  std::map<std::string, std::shared_ptr<const Asset>>& loaded) {
    std::vector<std::shared_ptr<const Asset>> assets;
    for (const std::string& name : names) {
        if (!loaded.contains(name)) {
            loaded.emplace(name, std::make_shared<Asset>(Engine::LoadJson<Asset>(FileOf(PathOf(folder, name)))));
        }
        assets.push_back(loaded.at(name));
    }
    return assets;
}

std::vector<int> IdsOf(const IntStringLookup& table) {
    std::vector<int> ids;
    for (const auto& [id, name] : table) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

Engine::Template<Level> ResourceSystem::GetLevelPrefab(MiniGamePrefabType type) const {
    const std::string path = PathOf(levelsPath, nameLooker->GetLevelName(type));

    // The file is checked before the loader is called, so a missing file and a loader that returns
    // nothing both end in the error below, which names the path.
    Engine::Template<Level> prefab = Engine::FileSystem::Exists(FileOf(path)) ? loadLevel(path) : nullptr;
    if (!prefab) {
        throw Engine::Error("Couldn't find level prefab at the directory: {}", path);
    }
    return prefab;
}

CardList ResourceSystem::GetCardsWithIds(const std::vector<int>& ids) {
    return LoadAll(memesPath, nameLooker->GetMemeCardNamesByIds(ids), _cards);
}

std::vector<QuestionHandle> ResourceSystem::GetQuestionsWithIds(const std::vector<int>& ids) {
    return LoadAll(questionsPath, nameLooker->GetQuestionNamesByIds(ids), _questions);
}

Idle::IdleEnvironmentAsset ResourceSystem::GetIdleEnvironmentById(int id) const {
    // There is no check for the file here, unlike for levels and room objects: a missing one is
    // left to the loader.
    return loadIdleEnvironment(PathOf(idleEnvironmentsPath, nameLooker->GetIdleEnvironmentNameById(id)));
}

Engine::Template<Idle::IdleUnlockableResource> ResourceSystem::GetUnlockableResource(int id, int meshLevel) const {
    // The table already holds the whole path, so no folder is put in front of it as for the other
    // kinds.
    const std::string path = nameLooker->GetIdleUnlockableResourceAssetPath(id, meshLevel);
    return Engine::FileSystem::Exists(FileOf(path)) ? loadUnlockableResource(path) : nullptr;
}

CardList ResourceSystem::GetAllMemeCardProperties() {
    // Reads every card that is not yet cached, so the first call can cost far more than later
    // ones.
    return GetCardsWithIds(IdsOf(nameLooker->nameData.memeLookup));
}

std::vector<QuestionHandle> ResourceSystem::GetAllQuestions() {
    return GetQuestionsWithIds(IdsOf(nameLooker->nameData.questionNameLookup));
}

std::vector<Engine::Template<Level>> ResourceSystem::GetAllLevels() const {
    std::vector<Engine::Template<Level>> levels;
    for (const auto& [type, name] : nameLooker->nameData.miniGameNameLookup) {
        levels.push_back(GetLevelPrefab(type));
    }
    return levels;
}

std::vector<Idle::IdleEnvironmentAsset> ResourceSystem::GetAllIdleEnvironments() const {
    std::vector<Idle::IdleEnvironmentAsset> rooms;
    for (const int id : IdsOf(nameLooker->nameData.idleEnvironmentLookup)) {
        rooms.push_back(GetIdleEnvironmentById(id));
    }
    return rooms;
}

void ResourceSystem::CleanResources() {
    // A count of 1 means that the map's own handle is the last one. A card that some object still
    // shows has at least 2 and stays, so a later request gets that same object and not a second
    // copy.
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    std::erase_if(_cards, isUnused);
    std::erase_if(_questions, isUnused);
    // Comes after the maps have let go, so that whatever only their entries were holding can go as
    // well.
    Engine::Assets::UnloadUnused();
}

Engine::Routine ResourceSystem::CleanResourcesOnceFreed() {
    // Destroyed objects still hold their handles during this frame. Without the wait their cards
    // would count as used and stay cached until some later clean.
    co_await Engine::NextFrame();
    Instance()->CleanResources();
}

} // namespace Jestrum
