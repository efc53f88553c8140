#include "app/start_game.h"

#include "app/register_sdk.h"
#include "app/save_classes.h"
#include "engine/platform/device_info.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene.h"
#include "game/core/data/debug_options.h"
#include "scenes/main_scene.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/notifications/default_serializer.h"
#include "sdk/adapters/notifications/engine_local_notification_platform.h"
#include "utilities/avatar_manager.h"
#include "utilities/bot_manager.h"
#include "utilities/save/save_manager.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/core/constants.h"

#include <vector>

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
    for (auto& [name, beside] : SaveManager::FileNames()) {
        Engine::Paths::KeepInData(std::move(name), beside);
    }
    using Tovarin::MarketingSDK::Production::Notification::DefaultSerializer;
    using Tovarin::MarketingSDK::Production::Notification::EngineLocalNotificationPlatform;
    Engine::Paths::KeepInData(EngineLocalNotificationPlatform::DefaultFilename, DefaultSerializer::FileBeside);
    // The cache folder is kept aside where something else stands in its place, and is ours only by what the cacher
    // keeps there: its events, the damaged lines, and the copies kept aside of event files. Every file among the
    // events is a cache file, so any kept copy's name beside them is one of theirs; the cacher itself removes what it
    // does not take for a cache file among its events.
    namespace Ventrix = Tovarin::Ventrix::Constants;
    using Tovarin::Ventrix::Caching::FileSystemEventCacher;
    Engine::Paths::KeepFolderInData(
        Ventrix::CACHE_DIR, Engine::FileSystem::MovedAside,
        {{Ventrix::EVENTS_DIR, Engine::FileSystem::Own::TightenedOnly, Engine::FileSystem::MovedAside, true},
         {FileSystemEventCacher::DamagedLinesFile, Engine::FileSystem::Own::File,
          Engine::GuardedFile::NamesBeside(Engine::GuardedFile::Copy::None)}},
        Engine::FileSystem::Own::None);
    // The services folder is ours only by the journals of the stand-ins; others drop the push messages into the inbox.
    namespace Adapters = Tovarin::MarketingSDK::Adapters;
    std::vector<Engine::Paths::Within> services = {
        {Adapters::InboxFolder().lexically_relative(Adapters::ServicesFolder()).generic_string(),
         Engine::FileSystem::Own::None}};
    for (const std::string_view journal : Adapters::JournalNames) {
        services.push_back({Adapters::JournalFileName(journal), Engine::FileSystem::Own::File,
                            Engine::GuardedFile::NamesBeside(Engine::GuardedFile::Copy::None)});
    }
    Engine::Paths::KeepFolderInData(Adapters::ServicesFolder().filename().string(), Engine::FileSystem::Beside::Nothing,
                                    std::move(services), Engine::FileSystem::Own::None);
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
