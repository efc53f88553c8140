#pragma once

#include "engine/platform/config.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/dummy/dummy_platforms.h"
#include "sdk/dummy/production_consent_platforms.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace Testing {

/// Runs the SDK on the shipped settings with no module selected, so that every manager has its dummy. Before the first
/// `Launch`, a test may change `Settings()` and install modules.
class SdkTest : public EngineTest {
protected:
    explicit SdkTest(Drawing drawing = Drawing::Off) : EngineTest(drawing) {
        Sdk::MarketingSDK::ForgetProcess();
        Tovarin::MarketingSDK::Dummy::RegisterDummyPlatforms();
        Tovarin::MarketingSDK::Production::DataCollection::RegisterConsentPlatforms();
        Settings().packageImportSettings.modules.clear();
    }

    static Sdk::Settings& Settings() { return *Sdk::MarketingSDK::Settings(); }

    /// Merges JSON over a configuration file, for this launch and the later ones.
    void Configure(const std::string& file, const std::string& json) {
        Engine::Config::Merge(file, json);
        _overrides.emplace_back(file, json);
    }

    /// Puts a module into the catalogue and selects it.
    void SelectModule(Sdk::ModuleType type, const std::string& bundle, const std::string& name) {
        Settings().packageImportSettings.modules.push_back({true, type, {bundle}});
        _catalogue.push_back(fmt::format(R"({{"name": "{}", "packageBundle": "{}"}})", name, bundle));
        Configure("ProductionPackageInfo.json", fmt::format(R"({{"moduleInfos": [{}]}})", fmt::join(_catalogue, ",")));
    }

    /// Registers a platform class as a module of its own and selects it. The reference that is returned follows the
    /// platform of the latest launch.
    template <class Platform>
    std::shared_ptr<Engine::Ref<Platform>> Install(Sdk::ModuleType type, const std::string& name) {
        const auto latest = std::make_shared<Engine::Ref<Platform>>();
        const std::string bundle = "com.tovarin.marketingsdk." + name;
        Sdk::PlatformRegistry::Register<Platform>(bundle, name, [latest](auto&&... arguments) {
            auto platform = std::make_unique<Platform>(arguments...);
            *latest = platform.get();
            return platform;
        });
        SelectModule(type, bundle, name);
        return latest;
    }

    /// Wakes the entry object. No frame has run yet.
    static void Launch() { Spawn<Sdk::MarketingSDK>(); }

    /// Runs until the consent check has ended and every manager has started.
    void FinishStartUp() {
        constexpr int LongestStartDelayFrames = 4;
        ASSERT_TRUE(
            RunUntilInRealTime([] { return Sdk::MarketingSDK::DataCollectionManager()->IsConsentCheckFinished(); }));
        RunFrames(LongestStartDelayFrames);
    }

    /// Quits, and launches again on the same data folder. `betweenRuns` runs once the old run has ended.
    void Relaunch(const std::function<void()>& betweenRuns = {}) {
        App().Quit();
        RestartEngine();
        if (betweenRuns) {
            betweenRuns();
        }
        for (const auto& [file, json] : _overrides) {
            Engine::Config::Merge(file, json);
        }
        Launch();
    }

private:
    std::vector<std::pair<std::string, std::string>> _overrides;
    std::vector<std::string> _catalogue;
};

} // namespace Testing
