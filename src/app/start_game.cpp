#include "app/start_game.h"

#include "app/register_sdk.h"
#include "app/save_classes.h"
#include "engine/platform/device_info.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene.h"
#include "game/core/data/debug_options.h"
#include "scenes/main_scene.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/notifications/engine_local_notification_platform.h"
#include "utilities/avatar_manager.h"
#include "utilities/bot_manager.h"
#include "utilities/save/save_manager.h"
#include "ventrix/core/constants.h"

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

void DeclareDataFiles() {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    RegisterSaveClasses();
    for (std::string& name : SaveManager::FileNames()) {
        Engine::Paths::KeepInData(std::move(name));
    }
    Engine::Paths::KeepInData(
        Tovarin::MarketingSDK::Production::Notification::EngineLocalNotificationPlatform::DefaultFilename);
    Engine::Paths::KeepFolderInData(Tovarin::Ventrix::Constants::CACHE_DIR);
    Engine::Paths::KeepFolderInData(Tovarin::MarketingSDK::Adapters::ServicesFolder().filename().string());
}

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
