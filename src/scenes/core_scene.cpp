/*
 * Creates the scene objects that carry the managers, services, cameras and room, and links them
 * through the handles in MainScene. BuildGameFlow has to run before BuildCameras and BuildRoom,
 * because both write into scene.gameplay. BuildRoom also needs scene.resources from BuildCatalog
 * and scene.cameras from BuildCameras. The level code of the mini-games is called here for the
 * level list and stored in the resource system for single levels.
 */
#include "scenes/core_scene.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/levels/level_manager.h"
#include "game/core/levels/prefab_name_looker.h"
#include "game/core/levels/resource_system.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/shadow_disabler.h"
#include "game/core/services/sound_manager.h"
#include "scenes/mini_games.h"
#include "scenes/room/clear_view.h"
#include "scenes/room/room_scene.h"
#include "scenes/theme/debug_console_panel.h"
#include "sdk/core/marketing_sdk.h"
#include "utilities/dynamic_settings.h"
#include "utilities/input_handler.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Scenes {

using namespace Engine;
using Tovarin::Utility::GenericUtilities::DynamicSettings;
using Tovarin::Utility::GenericUtilities::SaveManager;

namespace {

// Loads the whole level list and points the two bonus fields at entries of it. The bonus levels
// stay in levelData, so code that walks the list meets them too.
Ref<LevelManager> BuildLevelManager(SceneObject& object) {
    const auto levels = object.Add<LevelManager>();
    levels->isRandomActive = true;
    levels->levelData = LoadAllLevelData();

    // The list comes sorted by levelID, so of several bonus levels of one kind, the one with the
    // highest id ends up in the field. A bonus level that is not a CardScratchGame counts as the
    // pack kind, whatever its type.
    for (const LevelDataHandle& level : levels->levelData) {
        if (level->isBonusLevel) {
            const bool isScratch = level->cardGamePrefabType == MiniGamePrefabType::CardScratchGame;
            (isScratch ? levels->scratchLevelData : levels->packOpenLevelData) = level;
        }
    }
    return levels;
}

void BuildSounds(SceneObject& object) {
    const auto sounds = object.Add<SoundManager>();
    // Adds one AudioSource to the object, lists it in audioSources and returns a copy of the
    // handle. A named field and its list entry thus stand for the same source, and growth of the
    // list does not disturb the field.
    const auto source = [&](const char* clip) {
        return sounds->audioSources.emplace_back(object.Add<AudioSource>(clip));
    };

    sounds->noLaugh = source("no_laugh");
    sounds->mediumLaugh = source("medium_laugh");
    sounds->hardLaugh = source("hard_laugh");
    sounds->cardDraw = source("card_draw");
    sounds->handHit = source("hand_hit");
    sounds->handHitAlternate = source("hand_hit_alternate");
    sounds->hardDrop = source("hard_drop");
    sounds->upgrade = source("upgrade");
    sounds->pageSwipe = source("page_swipe");
    sounds->closeButton = source("close_button");
    sounds->playButton = source("play_button");
    sounds->collectButton = source("collect_button");
    sounds->panelClick = source("panel_click");
    sounds->cardBump = source("card_bump");
    sounds->progressBar = source("progress_bar");
    sounds->nextEnvironment = source("next_environment");
    sounds->cardPackOpen = source("card_pack_open");
    sounds->questionUI = source("question_ui");
    sounds->opponentSearching = source("opponent_searching");
    sounds->coinSound = source("coin_sound");
}

} // namespace

void BuildSaveManager() {
    const Json storage = Config::Document("storage.json");
    const JsonReader settings(storage, "storage.json");
    // Found only while loading, a broken pass phrase would look like a broken save.
    settings["storagePassPhrase"].As<std::string>();

    const auto saves = SceneObject::Create("SaveManager")->Add<SaveManager>();
    // The manager's own value is the fallback, so settings without "saveMethod" leave it as it
    // was.
    saves->saveMethod = settings.Get("saveMethod", saves->saveMethod);
}

void BuildGameFlow(MainScene& scene) {
    const auto object = SceneObject::Create("Game");
    scene.gameManager = object->Add<GameManager>();
    scene.gameplay = object->Add<GameplayController>();
    // Must be set before the game manager is wired below, which copies this handle so that both
    // work on one LevelManager.
    scene.gameplay->levelManager = BuildLevelManager(*object);

    scene.gameManager->gameplayController = scene.gameplay;
    scene.gameManager->levelManager = scene.gameplay->levelManager;
    scene.gameManager->dynamicSettings = object->Add<DynamicSettings>();
}

void BuildCatalog(MainScene& scene) {
    const auto object = SceneObject::Create("Catalog");
    scene.resources = object->Add<ResourceSystem>();
    scene.resources->nameLooker = object->Add<PrefabNameLooker>();
    scene.resources->nameLooker->nameData = PrefabNameData::Load();
    // Stored, not called: a level's file is read only when this function is run with its path.
    scene.resources->loadLevel = LoadLevelTemplate;

    const Path file = Paths::Content() / "starting_cards.json";
    const Json startingCards = ReadJsonFile(file);
    // The key is looked up first; then the argument adds the controller, and Read fills its list
    // in place.
    JsonReader(startingCards, file.string())["initialCardIds"].Read(
        object->Add<CollectionController>()->initialsCardIds);
    object->Add<MoneyController>();
}

void BuildServices() {
    SceneObject::Create("MarketingSDK")->Add<Sdk::MarketingSDK>();

    const auto object = SceneObject::Create("Services");
    BuildSounds(*object);
    object->Add<AdManager>();
    object->Add<ShadowDisabler>();
    object->Add<Tovarin::Utility::GenericUtilities::InputHandler>();
}

void BuildCameras(MainScene& scene) {
    const auto object = SceneObject::Create("Main camera");
    scene.cameras = object->Add<CameraController>();
    scene.cameras->mainCam = object->Add<Camera>();
    scene.cameras->brain = object->Add<CameraBrain>();
    scene.gameplay->cameraController = scene.cameras;
}

void BuildRoom(MainScene& scene) {
    const Ref<SceneObject> object = SceneObject::Create("Room");
    scene.room = BuildIdleRoom(*object, scene.cameras);
    const Ref<ClearView> view = object->Add<ClearView>();
    // OnLateFrame returns at once unless room, cameras and gameplay are all set. The view's
    // screens handle is not set here; while it is null, the view finds no curtain and judges only
    // the opponent among the figures.
    view->room = scene.room;
    view->cameras = scene.cameras;
    view->gameplay = scene.gameplay;
    scene.clearView = view;
    scene.gameplay->idleEnvironmentController = scene.room;
    scene.resources->loadIdleEnvironment = LoadIdleEnvironment;
    scene.resources->loadUnlockableResource = LoadUnlockableResource;
}

void BuildDebugConsole() {
    Instantiate(Theme::DebugConsolePanel::Build);
}

} // namespace Jestrum::Scenes
