/*
 * Follows the SDK from launch to running and through the ways a launch can go wrong: no network,
 * unreadable settings, a second entry object, platforms that cannot be built, and malformed or
 * absent configuration. Tests prepare configuration, registry and clock first, then launch and
 * advance frames or simulated seconds. Relaunch stands for a new run on the same stored data, so
 * what one run wrote is what the next one reads. The failure cases check both the state left
 * behind and the exact errors, since one cause should not set off a string of messages.
 */
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/cloud_storage/cloud_key_value_storage_controller.h"
#include "sdk/core/first_session.h"
#include "sdk/core/modules/integration_checker.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/social_group/social_group_manager.h"
#include "sdk/core/utilities/time_manager.h"
#include "sdk/core/ventrix/ventrix_manager.h"
#include "sdk/dummy/dummy_ventrix_platform.h"
#include "sdk/support/scripted_platforms.h"
#include "sdk/support/sdk_test.h"
#include "support/file_faults.h"

#include <filesystem>

namespace Testing {
namespace {

using Sdk::MarketingSDK;
using Sdk::ModuleType;
using testing::ElementsAre;
using testing::HasSubstr;
using StartUp = SdkTest;

TEST_F(StartUp, ManagersWaitForTheirTime) {
    // Offline from the start, which separates the managers that can do without a network from
    // those that cannot.
    Engine::Reachability::Override(Engine::NetworkReachability::NotReachable);
    Launch();
    RunFrames(1);
    EXPECT_FALSE(MarketingSDK::Ads()->IsInitialized());
    EXPECT_FALSE(MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));
    // Ads start in the second frame, not in the first.
    RunFrames(1);
    EXPECT_TRUE(MarketingSDK::Ads()->IsInitialized());

    // Ten seconds offline are enough for analytics to start, while the social group manager goes
    // on waiting.
    RunSeconds(10);
    EXPECT_TRUE(MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));
    EXPECT_FALSE(MarketingSDK::SocialGroupManager()->IsInitialized());

    int fetches = 0;
    MarketingSDK::RemoteConfig()->OnRemoteFetched.Subscribe(MarketingSDK::Instance(), [&](bool, float) { ++fetches; });
    // Fetches reach 1 with the first connection and must stay there when the network goes and
    // comes back. The four seconds give the SDK time to notice each change.
    for (const auto network :
         {Engine::NetworkReachability::ViaLocalAreaNetwork, Engine::NetworkReachability::NotReachable,
          Engine::NetworkReachability::ViaCarrierDataNetwork}) {
        Engine::Reachability::Override(network);
        RunSeconds(4);
        EXPECT_EQ(MarketingSDK::IsConnectedToInternet(), network != Engine::NetworkReachability::NotReachable);
        EXPECT_EQ(fetches, 1) << "a manager starts once, however often the network returns";
    }
}

TEST_F(StartUp, OnlyTheFirstRunIsTheFirstSession) {
    const Sdk::TimePoint installed = Engine::Calendar::FromUtc({2026, 3, 5, 7, 9, 30});
    Engine::Calendar::Simulate(installed);
    Launch();
    EXPECT_TRUE(MarketingSDK::IsFirstSession());
    FinishStartUp();
    MarketingSDK::RemoteConfig()->SetLoadingCompleted();

    Relaunch();
    // The clock jumps after the relaunch, so the offline time below cannot have been fixed at
    // launch.
    Engine::Calendar::Simulate(installed + std::chrono::hours(1));
    EXPECT_FALSE(MarketingSDK::IsFirstSession());
    // The number is made of two digits each for year, month, day, hour and minute: 26 03 05 07 09.
    // It is too large for a signed 32-bit int. The seconds are missing here but kept in the date
    // below.
    EXPECT_EQ(Sdk::FirstSession::FirstSessionTime(), 2603050709);
    EXPECT_EQ(Sdk::FirstSession::FirstSessionDateTime(), installed);
    // The hour runs from the install time, but the offline time runs from a moment stored a little
    // later, during the first run; hence 3599 and not 3600.
    EXPECT_EQ(Sdk::Utilities::TimeManager::GetOfflinePassedSeconds(), 3599);
}

TEST_F(StartUp, ARunWhoseSettingsTheDiskFailsToGiveTellsNothingOnceOnlyAndRecordsNoEvent) {
    namespace FileSystem = Engine::FileSystem;
    const Engine::Path settings = DataFolder() / "settings.json";
    Launch();
    FinishStartUp();
    // A second launch, which starts from what the first stored and not from what this process knew before.
    Relaunch();
    FinishStartUp();
    // The user id as stored: what a later launch reads.
    constexpr std::string_view UserKey = "MarketingSDK_EncryptedUserID";
    const std::string user = Engine::StoredSettings::GetString(UserKey);
    ASSERT_FALSE(user.empty());
    App().Quit();
    // A run whose store the settings file holds, and its last good copy one store behind.
    RestartEngine();
    // Written without launching the SDK. The main file now holds "played" and its copy does not,
    // which later tells the two apart.
    Engine::StoredSettings::SetInt("played", 1);
    Engine::StoredSettings::FlushIfChanged();
    App().Quit();

    // Takes a picture of the whole data folder, names and contents, so that a file added, removed
    // or altered shows up. Sorted because a directory iterator promises no order.
    const auto everything = [&] {
        std::vector<std::pair<std::string, std::optional<std::string>>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
            files.emplace_back(entry.path().string(), entry.is_regular_file() ? FileSystem::Read(entry.path()) : "");
        }
        std::ranges::sort(files);
        return files;
    };
    // With its last good copy, and then without one, as a disk that fails the file may fail its copy too.
    for (const bool hasCopy : {true, false}) {
        SCOPED_TRACE(hasCopy ? "with a last good copy" : "without one");
        if (!hasCopy) {
            FileSystem::Remove(FileSystem::LastGoodCopy(settings));
        }
        const auto before = everything();
        // Reading the settings fails just while the engine starts; afterwards the disk works
        // again. The SDK must go by how the start went, and not launch because a later read would
        // succeed.
        FileSystem::SetDriver(std::make_shared<UnreadableFiles>(std::vector{settings}));
        RestartEngine();
        FileSystem::SetDriver(nullptr);
        // What the engine managed to load: the copy's values in the first round, and whatever it
        // has without one in the second. The SDK must leave these values as they are.
        std::vector<std::pair<std::string, std::string>> held;
        for (const std::string& key : Engine::StoredSettings::KeysStartingWith("")) {
            held.emplace_back(key, Engine::StoredSettings::GetAsText(key).value_or(""));
        }
        Launch();
        // Long enough for managers to have started in a normal run, so their absence is no matter
        // of timing.
        RunSeconds(10);
        EXPECT_FALSE(MarketingSDK::Instance());
        EXPECT_FALSE(MarketingSDK::IsFirstSession());
        EXPECT_FALSE(MarketingSDK::Ventrix()) << "no event is recorded";
        // No user id, first session, sign-up, cohort, first-open time or switch of the notifications is taken.
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& key : Engine::StoredSettings::KeysStartingWith("")) {
            after.emplace_back(key, Engine::StoredSettings::GetAsText(key).value_or(""));
        }
        EXPECT_EQ(after, held);
        // One error comes from the engine about the file and one from the SDK about staying out;
        // nothing else may complain.
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(HasSubstr(hasCopy ? "its last good copy serves this run" : "goes on without it"),
                                HasSubstr("marketing SDK is left out of this run")));
        App().Quit();
        // Compared after Quit, so that a store made on closing is caught as well. Writing this
        // run's incomplete values over the real file would lose the user id.
        EXPECT_EQ(everything(), before);

        Relaunch();
        FinishStartUp();
        EXPECT_FALSE(MarketingSDK::IsFirstSession());
        EXPECT_EQ(Engine::StoredSettings::GetString(UserKey), user);
        // This value was in the main file and not in its copy, so finding it shows that the next
        // run read the main file.
        EXPECT_EQ(Engine::StoredSettings::GetInt("played"), 1);
        App().Quit();
    }
}

TEST_F(StartUp, ASecondEntryObjectLeavesTheFirstUnharmed) {
    namespace CloudStore = Sdk::CloudKeyValueStorage::CloudKeyValueStorageController;
    Launch();
    const Engine::Ref<MarketingSDK> first = MarketingSDK::Instance();
    CloudStore::SetString("name", "kept");

    // The rejected object must not tear down what it shares with the first one: the instance and
    // the cloud value are checked after it is gone.
    EXPECT_FALSE(Spawn<MarketingSDK>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can only have one Marketing SDK component")));
    EXPECT_EQ(MarketingSDK::Instance(), first);
    EXPECT_EQ(CloudStore::GetString("name", "lost"), "kept");

    // Destroying the real entry object does end the SDK: the cloud store answers with defaults
    // again and the managers are no longer available.
    Engine::DestroyImmediate(Engine::Ref(first->Object()));
    EXPECT_EQ(CloudStore::GetString("name", "default"), "default");
    EXPECT_FALSE(MarketingSDK::Ads());
}

TEST_F(StartUp, PlatformsAreChosenByTheSelection) {
    const auto first = Install<ScriptedAds>(ModuleType::Ad, "first");
    const auto second = Install<ScriptedAds>(ModuleType::Ad, "second");
    // Turns the selection round, so that "second" stands first in it. One ad platform is built,
    // and the selection's order decides which, not the order of registration.
    std::ranges::reverse(Settings().packageImportSettings.modules);

    Install<RecordingAnalytics>(ModuleType::Analytic, "selected");
    // Registered under a bundle that is not selected, yet it is built too. The count of 2 is made
    // up of these two analytics platforms; the Ventrix one is not among them.
    Sdk::PlatformRegistry::Register<RecordingAnalytics>("com.tovarin.marketingsdk.unselected", "unselected");
    Install<Tovarin::MarketingSDK::Dummy::Ventrix::DummyVentrixPlatform>(ModuleType::Analytic, "ventrix");
    Launch();

    EXPECT_FALSE(*first);
    EXPECT_TRUE(*second);
    EXPECT_EQ(MarketingSDK::Analytics()->PlatformCount(), 2) << "one selected module admits every analytics class";
    EXPECT_TRUE(MarketingSDK::Ventrix()->IsDummy()) << "the module's name must contain \"Ventrix\" as it is spelt";
}

TEST_F(StartUp, TheRegistryIsBuiltOnceWithAWarningUnderTheConfiguredLevel) {
    Settings().LogLevel = Sdk::LogLevel::Warning;
    // The modules are needed here, during Launch and in the direct call after it. Exactly one line
    // in the log means that the list was built once and then reused.
    MarketingSDK::CheckConfiguration();
    Launch();
    MarketingSDK::InstalledModules();
    EXPECT_EQ(std::ranges::count_if(LogLines(),
                                    [](const std::string& line) {
                                        return line.find("Heavy process running!!  | GetInstalledModules") !=
                                               std::string::npos;
                                    }),
              1);
}

TEST_F(StartUp, APlatformThatCannotBeBuiltLeavesOnlyItsServiceOutWithOneError) {
    // The factory throws in place of building the platform. The ad manager then runs on its dummy
    // and still initialises, analytics is untouched, and the error names the platform and, in
    // brackets, the reason.
    Sdk::PlatformRegistry::Register<ScriptedAds>(
        "broken", "Broken", [](auto&&...) -> std::unique_ptr<ScriptedAds> { throw Engine::Error("no service"); });
    SelectModule(ModuleType::Ad, "broken", "Broken");
    Launch();
    FinishStartUp();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not start and are left out: Broken (no service)")));
    EXPECT_TRUE(MarketingSDK::Ads()->IsDummy());
    EXPECT_TRUE(MarketingSDK::Ads()->IsInitialized());
    EXPECT_TRUE(MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));
}

TEST_F(StartUp, AManagerThatCannotBeBuiltLeavesTheSdkOffWithOneError) {
    // Without its stand-in, the ad manager has nothing to run on.
    Sdk::PlatformRegistry::Register<ScriptedAds>(
        "Tovarin.MarketingSDK.Dummy", Sdk::Ads::AdManager::DummyPlatformTypeName,
        [](auto&&...) -> std::unique_ptr<ScriptedAds> { throw Engine::Error("no stand-in"); });
    // No ad module is selected, so the manager needs its dummy, whose factory now throws. Unlike
    // in the test above there is nothing left to fall back on, and the whole SDK stays off.
    Launch();
    RunFrames(5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not start and is left out: ")));
    EXPECT_FALSE(MarketingSDK::Instance());
    EXPECT_FALSE(MarketingSDK::DataCollectionManager()) << "so that nothing waits for its consent check";
}

TEST_F(StartUp, MalformedConfigurationIsNamed) {
    // Messages give the file, the key and the complaint. Keys are told apart by case: consentUrl
    // is known and must be a text, while consentURL is unknown.
    Configure("endpoints.json", R"({"consentUrl": 4})");
    EXPECT_THAT(MarketingSDK::CheckConfiguration,
                testing::ThrowsMessage<Engine::JsonError>("endpoints.json: consentUrl: expected a text"));
    Configure("endpoints.json", R"({"consentUrl": "", "consentURL": "http://gdpr.test/"})");
    EXPECT_THAT(MarketingSDK::CheckConfiguration,
                testing::ThrowsMessage<Engine::JsonError>("endpoints.json: consentURL: unknown key"));
    // Configure merges into what is there, and null takes the wrong key out again. Without this
    // the check would stop at endpoints.json and not reach storage.json.
    Configure("endpoints.json", R"({"consentURL": null})");
    Configure("storage.json", R"({"savemethod": "File"})");
    EXPECT_THAT(MarketingSDK::CheckConfiguration,
                testing::ThrowsMessage<Engine::JsonError>("storage.json: savemethod: unknown key"));

    Configure("MarketingSettings.json", R"({"LogLevel": "Loud"})");
    // This file is read by Settings::Load and not by the configuration check, so the loader is
    // called directly.
    EXPECT_THAT(
        [] { Sdk::Settings::Load("MarketingSettings"); },
        testing::ThrowsMessage<Engine::JsonError>(HasSubstr("MarketingSettings.json: LogLevel: expected one of None")));
}

/// An engine whose configuration folder holds only what the test puts there.
class BareConfiguration : public EngineTest {
protected:
    BareConfiguration() {
        // The folder is set before the configuration is opened from it. ForgetProcess then clears
        // what earlier tests left in the SDK's static state, and the dummies are registered after
        // that.
        Engine::Paths::SetConfig(DataFolder() / "config");
        Engine::Config::Open();
        MarketingSDK::ForgetProcess();
        Tovarin::MarketingSDK::Dummy::RegisterDummyPlatforms();
    }
};

TEST_F(BareConfiguration, WithoutSettingsTheSdkStaysOff) {
    Spawn<MarketingSDK>();
    RunFrames(5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not find Marketing Settings file")));
    EXPECT_FALSE(MarketingSDK::Analytics());
    // The integration check must cope with absent settings too, and has nothing to report.
    EXPECT_TRUE(Sdk::IntegrationChecker::GetIntegrationMessages().empty());
}

TEST_F(BareConfiguration, WithoutAModuleListEverythingIsADummy) {
    // The settings select an ad module, but no list of installed modules backs it. Selection alone
    // is not enough, so ads run on the dummy and the consent check still finishes.
    Engine::Config::Merge("MarketingSettings.json",
                          R"({"packageImportSettings": {"modules": [{"type": "Ad", "packageBundle": ["ads"]}]}})");
    Spawn<MarketingSDK>();
    RunFrames(5);
    EXPECT_TRUE(MarketingSDK::InstalledModules().empty());
    EXPECT_TRUE(MarketingSDK::Ads()->IsDummy());
    EXPECT_TRUE(MarketingSDK::DataCollectionManager()->IsConsentCheckFinished());
}

} // namespace
} // namespace Testing
