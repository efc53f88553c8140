#include "app/start_game.h"

#include "app/register_sdk.h"
#include "app/save_classes.h"
#include "engine/platform/device_info.h"
#include "engine/scene/scene.h"
#include "game/core/data/debug_options.h"
#include "scenes/main_scene.h"
#include "utilities/avatar_manager.h"
#include "utilities/bot_manager.h"
#include "utilities/save/save_manager.h"

namespace Jestrum {

const std::string_view GameVersion = JESTRUM_VERSION;

namespace {
void DescribeProgram() {
    Engine::DeviceInfo& device = Engine::DeviceInfo::Current();
    device.appName = GameName;
    device.appIdentifier = "com.tovarin.jestrum";
    device.appVersion = GameVersion;
}
} // namespace

void StartGame() {
    DescribeProgram();
    RegisterSdk();
    Tovarin::Utility::GenericUtilities::BotManager::Load();
    Tovarin::Utility::GenericUtilities::AvatarManager::Load();

    RegisterSaveClasses();
    DebugOptions::LoadStartValues();
    Engine::Scene::Load([] {
        Scenes::BuildMainScene();
        Tovarin::Utility::GenericUtilities::SaveManager::CheckAndCreateSaveManager();
    });
    DebugOptions::OnStartup();
}

} // namespace Jestrum
