/*
 * Brings the whole game up inside a test and back to a known state between tests. Registration
 * happens once ahead of the tests, the constructor then restores the saved defaults, the test sets
 * its own values, and `Launch` removes what would override them before it starts the game. The
 * state is mostly static and outlives each fixture, so this order must be kept. Helpers that
 * cannot reach their goal throw, which ends the test at that point.
 */
#include "game_support/game_test.h"

#include "app/save_classes.h"
#include "app/start_game.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/gameplay_controller.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/settings.h"
#include "utilities/save/save_manager.h"

namespace Testing {

using namespace Engine;
using namespace Jestrum;
using Tovarin::Utility::GenericUtilities::SaveManager;

namespace {

/// The save system and the remote values take what they first find for their defaults, so they must look before any
/// test sets a field.
class SaveDefaults : public ::testing::Environment {
    void SetUp() override {
        RegisterSaveClasses();
        Sdk::RemoteConfigDefinitions::Register<RemoteConfigs>();
    }
};

// Exists for its initialiser, which registers the environment before the tests are run. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const ::testing::Environment* const saveDefaults = ::testing::AddGlobalTestEnvironment(new SaveDefaults);

/// The shipped remote values would overwrite those that the test has set.
void WithdrawShippedRemoteValues() {
    Json removals = ReadJsonFile(Paths::Config() / "remote_config.json");
    // Keeps every key and empties its value, so that the merged text names just the keys of the
    // shipped file: {"LevelOrder": "1,2"} becomes {"LevelOrder": null}.
    for (Json& value : removals) {
        value = nullptr;
    }
    Config::Merge("remote_config.json", ToJsonText(removals));
}

/// The mediation stand-in's ads would stop the game until they are closed.
void DeselectAdModule() {
    std::erase_if(Sdk::MarketingSDK::Settings()->packageImportSettings.modules,
                  [](const Sdk::SelectableObject& selection) { return selection.type == Sdk::ModuleType::Ad; });
}

} // namespace

// Runs before the constructors of derived fixtures and the test body, so values that those set are
// not undone here.
GameTest::GameTest(Drawing drawing) : EngineTest(drawing) {
    SaveManager::RestoreDefaults();
    Sdk::MarketingSDK::ForgetProcess();
}

void GameTest::Launch() {
    // Both steps change what the game reads as it starts, so they must come before StartGame.
    WithdrawShippedRemoteValues();
    DeselectAdModule();
    StartGame();
    if (!RunUntil([] { return Game().IsLoadingFinished(); })) {
        throw Error("The game did not finish loading.");
    }
    RunFrames(2);
}

void GameTest::Relaunch() {
    RestartEngine();
    // As in a new process: every saved field, public or not, has its first value.
    for (const auto& saveClass : SaveManager::SaveClassList()) {
        // The test's process lives on through the restart, and static fields with it. Without
        // this, values in memory could pass for values read back from the data folder.
        for (const auto& value : saveClass.defaults) {
            value.restore();
        }
    }
    Launch();
}

void GameTest::StartAt(int level, int levelId) {
    GlobalSaveData::SetLevel(level);
    GlobalSaveData::realLevelCount = level;
    GlobalSaveData::IsCollectionTutorialShown = true;
    GlobalSaveData::IsStoreTutorialShown = true;
    GameManager::MarkWheelOfFortunePlayed();

    RemoteConfigs::LevelOrder.clear();
    // Fills the order 20 entries past the level, so the levels that follow are the same one too:
    // level 6 with id 1 gives "1," 26 times.
    for (int position = 0; position < level + 20; ++position) {
        RemoteConfigs::LevelOrder += fmt::format("{},", levelId);
    }
}

void GameTest::SetSwitches(std::string_view json) {
    Config::Merge("debug_switches.json", json);
}

void GameTest::UseDummyServices() {
    Config::Merge("ProductionPackageInfo.json", R"({"moduleInfos": []})");
    Config::Merge("MarketingSettings.json", R"({"ShowDummyAds": false})");
}

Ref<BaseMiniGameplayController> GameTest::ActiveLevel() {
    return Game().gameplayController->ActiveGameplay();
}

bool GameTest::RunUntilState(GameState state, double maxSeconds) {
    return RunUntil([state] { return State() == state; }, maxSeconds);
}

void GameTest::StartLevel() {
    Game().StartGameplay();
    if (!RunUntilState(GameState::MainGameplay)) {
        throw Error("The level did not start.");
    }
}

Vec2 GameTest::ScreenPointOf(const SceneObject& object) {
    // An object with a RectTransform is placed by its rectangle on the screen; any other goes
    // through the main camera, and its depth is dropped.
    if (const auto rect = object.Get<RectTransform>()) {
        return rect->ScreenRect().Center();
    }
    return Camera::Main()->WorldToScreenPoint(object.Position());
}

} // namespace Testing
