#pragma once

#include "engine/core/log.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/settings.h"
#include "ventrix/core/constants.h"

namespace Tovarin::Ventrix::Core {

/// The client's read-only view of the SDK's settings. Without a settings file, every question is an error.
class Settings {
public:
    /// Read once.
    static const std::string& AppName() {
        static const std::string name = Source().OverrideAppName();
        return name;
    }

    static Sdk::LogLevel LogLevel() { return Source().LogLevel; }
    static Sdk::GameType GameType() { return Source().GameType; }
    static Enums::Environment Environment() { return static_cast<Enums::Environment>(Source().TrackingEnvironment); }
    static int AppVersion() { return Source().AppVersion(); }
    static std::string IOSId() { return Source().SDKConfigs.IOSAppId; }

private:
    static const Sdk::Settings& Source() {
        const Sdk::Settings* settings = Sdk::MarketingSDK::Settings();
        if (settings == nullptr) {
            throw Engine::Error("Ventrix needs the marketing settings");
        }
        return *settings;
    }
};

} // namespace Tovarin::Ventrix::Core
