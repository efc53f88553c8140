#pragma once

#include "engine/application.h"
#include "engine/platform/config.h"
#include "engine/platform/device_info.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/dummy/dummy_platforms.h"
#include "ventrix/core/ventrix.h"
#include "ventrix/platforms/ventrix_module.h"

namespace Testing {

using Tovarin::Ventrix::Core::Ventrix;

inline Engine::Path CacheFolder() {
    return Engine::Paths::Data() / Tovarin::Ventrix::Constants::EVENT_CACHE_DIR;
}

/// No cache file is left, and no event waits to be written.
inline bool IsCacheEmpty() {
    return std::filesystem::is_empty(CacheFolder()) && !Ventrix::HasUnwrittenEvents();
}

/// What the program does for the client before the SDK wakes.
inline void PrepareVentrix() {
    Engine::DeviceInfo::Current().appName = "Jestrum";
    Engine::DeviceInfo::Current().appIdentifier = "com.tovarin.jestrum";
    Tovarin::Ventrix::RegisterVentrixModule();
}

/// The engine, the SDK on the shipped settings and the client, for programs that are no tests.
class HeadlessClient {
public:
    /// `endpoints` is JSON that is merged over endpoints.json.
    HeadlessClient(const Engine::Path& dataFolder, std::string_view endpoints) : _application({dataFolder}) {
        Engine::Config::Merge("endpoints.json", endpoints);
        Tovarin::MarketingSDK::Dummy::RegisterDummyPlatforms();
        PrepareVentrix();
        Engine::SceneObject::Create("SDK")->Add<Sdk::MarketingSDK>();

        namespace Data = Tovarin::Ventrix::Core::Data;
        Ventrix::SetUserData(std::make_shared<Data::HyperCasualUserData>(1),
                             std::make_shared<Data::HyperCasualLiteUserData>(1));
    }

    void RunFrame() { _application.Step(1.0 / 60.0, false); }

private:
    Engine::Application _application;
};

} // namespace Testing
