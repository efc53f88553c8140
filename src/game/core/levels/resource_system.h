#pragma once

#include "engine/scene/scene.h"
#include "game/core/collection/meme_card_properties.h"
#include "game/core/collection/question.h"
#include "game/core/levels/level_types.h"
#include "game/core/room/idle_environment.h"
#include "utilities/static_instance.h"

namespace Jestrum {

namespace Idle {
class IdleUnlockableResource;
} // namespace Idle

class Level;
class PrefabNameLooker;

/// The content catalog: cards, questions, level templates, rooms and room objects by id. Each is one JSON file in its
/// content folder. For the last three that file is handed to a loader of the scene's, which knows how to build it.
class ResourceSystem : public Korvath::Utilities::StaticInstance<ResourceSystem> {
public:
    /// Takes a content path without its ending, such as "Levels/CardGamePool".
    template <class Asset>
    using Loader = std::function<Asset(const std::string& path)>;

    // The five content folders.
    static constexpr std::string_view levelsPath = "Levels";
    static constexpr std::string_view memesPath = "Memes";
    static constexpr std::string_view questionsPath = "Questions";
    static constexpr std::string_view idleEnvironmentsPath = "IdleEnvironments";
    /// The room objects' paths in the name table begin with it.
    static constexpr std::string_view unlockablesPath = "Unlockables";

    Engine::Ref<PrefabNameLooker> nameLooker;
    Loader<Engine::Template<Level>> loadLevel;
    Loader<Idle::IdleEnvironmentAsset> loadIdleEnvironment;
    Loader<Engine::Template<Idle::IdleUnlockableResource>> loadUnlockableResource;

    Engine::Template<Level> GetLevelPrefab(MiniGamePrefabType type) const;
    /// One for each id, in their order.
    CardList GetCardsWithIds(const std::vector<int>& ids);
    std::vector<QuestionHandle> GetQuestionsWithIds(const std::vector<int>& ids);
    Idle::IdleEnvironmentAsset GetIdleEnvironmentById(int id) const;
    /// Empty when the file is missing.
    Engine::Template<Idle::IdleUnlockableResource> GetUnlockableResource(int id, int meshLevel) const;

    /// These come in the order of their ids.
    CardList GetAllMemeCardProperties();
    std::vector<QuestionHandle> GetAllQuestions();
    std::vector<Engine::Template<Level>> GetAllLevels() const;
    std::vector<Idle::IdleEnvironmentAsset> GetAllIdleEnvironments() const;

    /// Frees whatever has been loaded and is no longer held.
    void CleanResources();
    /// Cleans once this frame's destruction has freed what the objects held. For whoever destroys a level or a pack to
    /// start on itself.
    static Engine::Routine CleanResourcesOnceFreed();

private:
    std::map<std::string, MemeCardHandle> _cards;
    std::map<std::string, QuestionHandle> _questions;
};

} // namespace Jestrum
