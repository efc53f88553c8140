// From a call of the SDK to the event in the cache.

#include "engine/platform/http.h"
#include "engine/platform/stored_counters.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/notification/notification_manager.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/ventrix/ventrix_manager.h"
#include "sdk/dummy/dummy_analytics_platform.h"
#include "sdk/dummy/dummy_app_tracking_platform.h"
#include "sdk/dummy/dummy_notification_platforms.h"
#include "sdk/dummy/dummy_remote_config_platform.h"
#include "ventrix/adapter/ventrix_adapter.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/support/ventrix_test.h"
#include "ventrix/utilities/session_helper.h"
#include "ventrix/utilities/text_helpers.h"

namespace Testing {
namespace {

namespace Data = Tovarin::Ventrix::Core::Data;
namespace Dummy = Tovarin::MarketingSDK::Dummy;
using namespace std::chrono_literals;
using Sdk::AdType;
using Sdk::MarketingSDK;
using Sdk::Analytics::LevelStatus;
using Sdk::DataCollection::ConsentStatus;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Everything in `expected` is in `actual`, at any depth.
void ExpectIncludes(const Json& actual, std::string_view expected) {
    const Json wanted = Json::parse(expected).flatten();
    const Json found = actual.flatten();
    for (const auto& [path, value] : wanted.items()) {
        EXPECT_EQ(found.value(path, Json()), value) << path << " in " << actual;
    }
}

/// A remote configuration whose A/B tests a test sets.
struct RemoteTests : Dummy::RemoteConfig::DummyRemoteConfigPlatform {
    using DummyRemoteConfigPlatform::_userAbConfigDataList;
    using DummyRemoteConfigPlatform::DummyRemoteConfigPlatform;
    using DummyRemoteConfigPlatform::UserABDataUpdated;
};

class Events : public VentrixTest {
protected:
    struct Case {
        std::function<void()> act;
        /// What the one event that it causes includes; null when it causes none.
        const char* expected;
    };

    void Start() {
        Launch();
        MarketingSDK::Analytics()->UpdateLevel(3);
        FinishStartUp();
    }

    static void Check(const std::vector<Case>& cases) {
        for (const Case& each : cases) {
            const std::size_t before = CachedEvents().size();
            each.act();
            const std::vector<Json> events = CachedEvents();
            ASSERT_EQ(events.size() - before, each.expected != nullptr ? 1U : 0U) << "case " << &each - cases.data();
            if (each.expected != nullptr) {
                ExpectIncludes(events.back(), each.expected);
            }
        }
    }

    static Json Click() {
        EXPECT_TRUE(Ventrix::SendClickEvent("menu", "play"));
        return CachedEvents().back();
    }

    static void MoveClock(std::chrono::seconds by) { Engine::Calendar::Simulate(Engine::Calendar::Now() + by); }

    void PauseFor(std::chrono::seconds duration) {
        App().SetPaused(true);
        MoveClock(duration);
        App().SetPaused(false);
    }
};

TEST_F(Events, AsShippedTheyAreCachedFromTheFirstMomentAndNothingIsSent) {
    std::atomic<int> requestCount = 0;
    Engine::Http::SetResponder([&](const Engine::HttpRequest&) {
        ++requestCount;
        return Engine::HttpResponse();
    });
    EXPECT_FALSE(Ventrix::SendClickEvent("before", "launch"));

    Launch();
    const Json first = Click();
    RunSeconds(30);
    Engine::Http::SetResponder({});

    ExpectIncludes(first, R"({"event_name": "click", "session_id": 1, "app_name": "Jestrum", "server_region": "",
        "app_id": "com.tovarin.jestrum", "market_name": "unknown", "game_type": "hyper_casual", "app_version": 1})");
    EXPECT_EQ(first["user_id"], Sdk::Utilities::UserUtils::UserId());
    EXPECT_FALSE(first.contains("user_data_app_name"));
    EXPECT_NE(Click()["event_uuid"], first["event_uuid"]);
    EXPECT_EQ(requestCount, 0);
}

TEST_F(Events, AnalyticsReportsBecomeEvents) {
    Start();
    auto& analytics = *MarketingSDK::Analytics();
    const auto ad = [](double revenue) { return Sdk::Ads::AdInfo("unit", "", "Net", "", "Slot", "", revenue, "", {}); };
    using Sdk::Ads::AdFailReason;
    using Sdk::AudioAds::AudioAdPlaybackResult;

    Check({
        {[&] { analytics.LogLevelEvent(1, "intro", LevelStatus::Success, 2.5F); },
         R"({"event_name": "level", "user_data_app_name": "hyper_casual_lite", "event_data": {"old_level": 0,
             "new_level": 1, "progress_type": "finish", "progress_detail": "experience", "level": {"property_amount": 3}}})"},
        {[&] { analytics.LogLevelEvent(2, "two", LevelStatus::Fail); }, R"({"event_data": {"progress_type": "fail"}})"},
        {[&] { analytics.LogBannerAdImpressionEvent("sdk", "unit", "MainMenu", ad(1.25)); },
         R"({"event_name": "ad_impression", "event_data": {"ad_name": "main_menu", "ad_type": "banner", "cpm": 1.25,
             "cpm_currency": "usd", "network": "Net", "placement_id": "Slot", "screen_name": "main_menu"}})"},
        {[&] { analytics.LogInterstitialAdImpressionEvent("sdk", "unit", "LevelEnd", "", ad(-0.5)); },
         R"({"event_data": {"ad_name": "level_end", "ad_type": "interstitial", "cpm": 0.0, "screen_name": ""}})"},
        {[&] { analytics.LogRewardedAdImpressionEvent("sdk", "unit", "", "Store", ad(1)); },
         R"({"event_data": {"ad_name": "default", "ad_type": "rewarded", "screen_name": "store"}})"},
        {[&] { analytics.LogInterstitialAdShowFailedEvent("sdk", "unit", "LevelEnd", "Win", AdFailReason::NotReady); },
         R"({"event_data": {"log_type": "ad_error",
             "message": {"ad_error_name": "not_ready", "ad_error_code": 1, "ad_type": 1, "ad_name": "level_end"}}})"},
        {[&] { analytics.LogRewardedAdImpressionSuccessEvent("FreeCard", "Store", ad(2)); },
         R"({"event_data": {"log_type": "ad_success", "message": {"ad_name": "free_card", "ad_type": 3, "cpm": 2.0,
             "cpm_currency": "usd", "network": "Net", "placement_id": "Slot", "screen_name": "store"}}})"},
        {[&] {
             analytics.LogAudioAdMissedOpportunityEvent("MyAd", "MyScreen", AdType::Rewarded, "Net", "Slot", "Why");
         },
         R"({"event_data": {"log_type": "audio_ad_missed", "message": {"ad_name": "MyAd", "screen_name": "MyScreen",
             "network": "Net", "placement_id": "Slot", "reason": "Why"}}})"},
        {[&] { analytics.LogAudioAdCompletedSuccess("", "Win", AdType::Interstitial, "Net", "Slot", {0.5F}); },
         R"({"event_data": {"log_type": "audio_ad_success", "message": {"ad_name": "default", "cpm": 0.5}}})"},
        {[&] {
             analytics.LogAudioAdCompletedFail("", "", AdType::Interstitial, "", "", AudioAdPlaybackResult::Canceled,
                                               {});
         },
         R"({"event_data": {"log_type": "audio_ad_error",
             "message": {"ad_error_name": "canceled", "ad_error_code": 4, "ad_type": 1}}})"},
        {[&] { analytics.LogPurchaseEvent("Pack", "pack_1", "cards", "receipt", 1.5, "EUR", 1.25, "Store", false); },
         R"({"event_name": "iap", "user_data_app_name": "hyper_casual", "event_data": {"product_name": "Pack",
             "product_id": "pack_1", "product_type": "cards", "receipt_info": "receipt", "price": 1.5,
             "local_currency": "EUR", "local_price": 1.25, "screen_name": "Store", "duplicate_receipt": false}})"},
        {[&] { analytics.LogGenericEvent("anything"); }, nullptr},
    });
    EXPECT_THROW(VentrixAdapter::SendLevelEvent(1, static_cast<LevelStatus>(9), "", {}),
                 Engine::ArgumentOutOfRangeError);
}

TEST_F(Events, ConsentIsReportedOnlyWhereThePlayerHasGivenAnAnswer) {
    Start();
    auto& consent = *MarketingSDK::DataCollectionManager();
    consent.SetGDPRComplianceResult(Sdk::DataCollection::GDPRComplianceResult::Applies);
    const auto& permission = MarketingSDK::NotificationManager()->OnPermissionChanged;
    using Sdk::Notification::PermissionStatus;

    Check({
        {[&] { consent.SetConsentStatus(ConsentStatus::None); }, nullptr},
        {[&] { consent.SetConsentStatus(ConsentStatus::Rejected); },
         R"({"event_name": "consent", "event_data": {"action": "reject", "type": "gdpr", "screen": "sign_up",
             "is_gdpr_country": true, "gdpr": false}})"},
        {[&] { consent.SetConsentStatus(ConsentStatus::NotRequired); }, R"({"event_data": {"action": "accept"}})"},
        {[&] { consent.OnATTDialogResult.Raise(Sdk::ATTStatus::Denied); },
         R"({"event_data": {"action": "Denied", "type": "att_status"}})"},
        {[&] { permission.Raise(PermissionStatus::Provisional); },
         R"({"event_data": {"action": "reject", "type": "notification"}})"},
        {[&] { permission.Raise(PermissionStatus::Authorized); }, R"({"event_data": {"action": "accept"}})"},
    });
}

TEST_F(Events, ACasualGameHasNoLevelEventsNotificationConsentOrUserData) {
    Settings().GameType = Sdk::GameType::Casual;
    Start();

    Check({
        {[] { MarketingSDK::Analytics()->LogLevelEvent(1, "intro", LevelStatus::Start); }, nullptr},
        {[] { MarketingSDK::NotificationManager()->OnPermissionChanged.Raise({}); }, nullptr},
        {[] { Click(); }, R"({"game_type": "casual", "user_data_app_name": null})"},
    });
}

TEST_F(Events, EachCarriesThePresentNetworkAndTestsAndABrokenOneHarmsNoOther) {
    const auto remote = Install<RemoteTests>(Sdk::ModuleType::RemoteConfig, "RemoteTests");
    Start();

    MarketingSDK::Analytics()->UpdateABTestData("local", "a");
    (*remote)->_userAbConfigDataList = {
        {"", true, 7, "seven", "b"}, {"", false, -1, "broken", "x"}, {"", false, 3, "three", "c"}};
    (*remote)->UserABDataUpdated();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'broken' has a negative id")));
    MarketingSDK::Analytics()->UpdateABTestData("later", "d");
    Engine::Reachability::Override(Engine::NetworkReachability::ViaCarrierDataNetwork);

    EXPECT_FALSE(Ventrix::SendLevelEvent(-1, 0, Sdk::ProgressType::Start));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot marshal type long | GenerateEvent"),
                                          HasSubstr("generated event is null | CacheEvent")));

    const Json event = Click();
    EXPECT_THAT(event["ab_test_obj"], SizeIs(3));
    ExpectIncludes(event, R"({"event_data": {"network_reachability": "carrier"}, "ab_test_obj": {
        "ab_test_1": {"test_id": 0, "test_name": "later", "test_variant": "d"},
        "ab_test_2": {"test_id": 7, "is_for_new_user": true}, "ab_test_3": {"test_id": 3}}})");
}

TEST_F(Events, TestsKeepTheOrderInWhichTheyCame) {
    const auto remote = Install<RemoteTests>(Sdk::ModuleType::RemoteConfig, "RemoteTests");
    Start();

    std::vector<std::string> expected;
    for (int id = 1; id <= 11; ++id) {
        (*remote)->_userAbConfigDataList.push_back({"", false, id, fmt::format("test{}", id), "a"});
        expected.push_back(fmt::format("ab_test_{}", id));
    }
    (*remote)->UserABDataUpdated();

    const Json event = Click();
    std::vector<std::string> keys;
    for (const auto& [key, test] : event["ab_test_obj"].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, expected);
}

TEST_F(Events, ASessionEventNamesTheOtherServicesAndReportsANotificationOnce) {
    struct Tracking : Dummy::AppTracking::DummyAppTrackingPlatform {
        using DummyAppTrackingPlatform::DummyAppTrackingPlatform;
        std::optional<Sdk::AppTracking::AppTrackingConversionData> AppTrackingConversionData() const override {
            return {{"id", "name", "network", "campaign", "set", "ad", false}};
        }
    };
    struct Installation : Dummy::Analytics::DummyAnalyticsPlatform {
        using DummyAnalyticsPlatform::DummyAnalyticsPlatform;
        Sdk::Analytics::AnalyticPlatform PlatformID() const override {
            return Sdk::Analytics::AnalyticPlatform::Firebase;
        }
        std::string UserId() const override { return "installation"; }
    };
    struct Tapped : Dummy::Notification::DummyLocalNotificationPlatform {
        using DummyLocalNotificationPlatform::DummyLocalNotificationPlatform;
        std::optional<Sdk::Notification::NotificationInfo> GetLastNotificationInfo() const override {
            return {{.Id = 4, .Data = "come_back"}};
        }
    };
    Install<Tracking>(Sdk::ModuleType::AppTracking, "AppsFlyerModule");
    SelectModule(Sdk::ModuleType::AppTracking, "second", "Adjust");
    SelectModule(Sdk::ModuleType::Ad, "ads", "AppLovin MAX");
    Install<Installation>(Sdk::ModuleType::Analytic, "Installation");
    Install<Tapped>(Sdk::ModuleType::LocalNotification, "Tapped");
    Start();
    Sdk::Utilities::UserUtils::SetCountryCode("DE");

    MarketingSDK::RemoteConfig()->SetLoadingCompleted();
    RunFrames(2);
    MarketingSDK::Ventrix()->SetUsername("Jo");
    Engine::Calendar::Simulate(Engine::Calendar::Now());
    PauseFor(61s);

    const std::vector<Json> sessions = Named("session");
    ASSERT_THAT(sessions, SizeIs(2));
    ExpectIncludes(sessions[0]["event_data"], R"({"is_notification_login": true, "notification_id": "come_back",
        "country": "de", "client_ip": "0.0.0.0", "identifications": {"firebase_installation_uuid": "installation",
        "mediation_id": [{"name": "applovinmax"}], "attribution_id": [{"name": "appsflyer", "id": "id",
        "network_name": "network", "campaign_name": "campaign", "ad_set_name": "set", "ad_name": "ad",
        "is_organic": false}]}})");
    EXPECT_EQ(sessions[0]["event_data"]["username"], Ventrix::UserId());
    ExpectIncludes(sessions[1]["event_data"],
                   R"({"is_notification_login": false, "notification_id": "", "username": "Jo"})");
}

TEST_F(Events, SessionsLeaveOutShortPausesAndEndWithLongOnes) {
    Engine::Calendar::Simulate(Engine::Calendar::Now());
    Start();

    MoveClock(100s);
    PauseFor(60s);
    MoveClock(20s);
    ExpectIncludes(Click(), R"({"session_id": 1, "session_time": 120})");

    PauseFor(-1000s);
    ExpectIncludes(Click(), R"({"session_id": 1, "session_time": 120})");
    MoveClock(-1000s);
    ExpectIncludes(Click(), R"({"session_id": 1, "session_time": 0})");
    EXPECT_THAT(Named("session"), IsEmpty());

    // An event during a long pause opens the next session, and follows that session's own event.
    App().SetPaused(true);
    MoveClock(61s);
    const Json click = Click();
    MoveClock(61s);
    App().SetPaused(false);

    ExpectIncludes(click, R"({"event_name": "click", "session_id": 2, "session_time": 0})");
    ASSERT_THAT(Named("session"), SizeIs(1));
    EXPECT_EQ(Named("session")[0]["session_id"], 2);
    EXPECT_NE(Named("session")[0]["event_uuid"], click["event_uuid"]);

    Relaunch();
    EXPECT_EQ(Click()["session_id"], 3);
    EXPECT_EQ(Tovarin::Ventrix::Utilities::AppUtils::GetAppLaunchCount(), 2);
}

/// Stored counts outside their range read as the nearer end, with one warning for each key in each launch that finds
/// one, so that a session never has a negative or overflowing id; at the top, further launches and sessions stay there.
TEST_F(Events, StoredLaunchAndSessionCountsStayInTheirRanges) {
    namespace AppUtils = Tovarin::Ventrix::Utilities::AppUtils;
    constexpr int Most = Engine::StoredCounters::Most;
    constexpr int Largest = std::numeric_limits<int>::max();
    const struct {
        int launches;
        int sessions;
        int expectedLaunches;
        /// At the launch, and after a long pause.
        int expectedSessions[2];
    } cases[] = {
        {Largest, 0, Most, {Most, Most}},
        {4, Largest, 5, {Most, Most}},
        {4, Most - 1, 5, {Most, Most}},
        {-5, std::numeric_limits<int>::min(), 1, {1, 2}},
    };
    Start();
    for (const auto& [launches, sessions, expectedLaunches, expectedSessions] : cases) {
        SCOPED_TRACE(fmt::format("{} launches, {} sessions", launches, sessions));
        Engine::StoredSettings::SetInt(Tovarin::Ventrix::Constants::LAUNCH_COUNT_CACHE_KEY, launches);
        Engine::StoredSettings::SetInt(Tovarin::Ventrix::Constants::SESSION_COUNT_CACHE_KEY, sessions);
        Relaunch();
        FinishStartUp();

        EXPECT_EQ(AppUtils::GetAppLaunchCount(), expectedLaunches);
        EXPECT_EQ(Click()["session_id"], expectedSessions[0]);
        PauseFor(61s);
        EXPECT_EQ(Click()["session_id"], expectedSessions[1]);
    }
    EXPECT_EQ(CountLines("\"VENTRIX_LAUNCHCOUNT\" = "), 2);
    EXPECT_EQ(CountLines("\"VENTRIX_SESSIONCOUNT\" = "), 2);
}

TEST_F(Events, WhatAnEventNamesIsOnTheDiskBeforeTheEventIs) {
    // Read from the disk within the frame, as a kill before the frame's end would leave it.
    const auto expectStored = [this](const Json& event) {
        const std::optional<std::string> text = Engine::FileSystem::Read(DataFolder() / "settings.json");
        ASSERT_TRUE(text.has_value());
        const Json stored = Json::parse(*text);
        const std::string userId = stored.value("MarketingSDK_EncryptedUserID", "");
        EXPECT_EQ(Engine::Crypto::Decrypt(userId, Engine::Config::Text("storage.json", "userIdPassPhrase")),
                  event["user_id"].get<std::string>());
        EXPECT_EQ(stored.value("VENTRIX_SESSIONCOUNT", 0), event["session_id"]);
    };

    const std::vector<std::function<void()>> moments = {
        [] { Launch(); }, // a first launch, before any frame
        [this] { Relaunch(); },
        [this] {
            RunFrames(1);
            PauseFor(61s);
        },
    };
    for (const auto& moment : moments) {
        moment();
        expectStored(Click());
    }
    EXPECT_EQ(Click()["session_id"], 3);
}

TEST_F(Events, ThePlayerIsSignedUpOnceAndOnlyWhenTheEventIsInTheCacheFile) {
    /// Full where the cache writes.
    struct FullDisk : Engine::FileDriver {
        void Write(const Engine::Path& file, std::string_view bytes) override {
            if (file.parent_path() == CacheFolder()) {
                throw Engine::FileError("The disk is full");
            }
            FileDriver::Write(file, bytes);
        }
    };
    // A whole run on a disk that refuses: the event waits in memory and is lost with the run.
    Engine::FileSystem::SetDriver(std::make_shared<FullDisk>());
    Start();
    EXPECT_FALSE(VentrixAdapter::IsSignedUp());
    Relaunch([] { Engine::FileSystem::SetDriver(nullptr); });
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("The disk is full"), HasSubstr("could not be cached and are lost")));
    EXPECT_THAT(Named("sign_up"), IsEmpty());

    for (int launch = 0; launch < 2; ++launch) {
        FinishStartUp();
        EXPECT_TRUE(VentrixAdapter::IsSignedUp());
        EXPECT_THAT(Named("sign_up"), SizeIs(1));
        Relaunch();
    }
}

TEST_F(Events, EverySignUpOfAnInstallationCarriesOneIdAndOneThatWaitedForTheDiskSignsUpOnceWritten) {
    /// Full where the cache writes.
    struct FullDisk : Engine::FileDriver {
        void Write(const Engine::Path& file, std::string_view bytes) override {
            if (file.parent_path() == CacheFolder()) {
                throw Engine::FileError("The disk is full");
            }
            FileDriver::Write(file, bytes);
        }
    };
    using Tovarin::Ventrix::Caching::FileSystemEventCacher;
    Start();
    const Json id = Named("sign_up").at(0)["event_uuid"];

    // As a kill between the event and its note leaves it: the next run tries again, under the same id. A sign-up that
    // waits in memory is the player's once it is written; one that newer events pushed out is sent again.
    for (const std::size_t eventsMeanwhile :
         {std::size_t{0}, std::size_t{3}, FileSystemEventCacher::MaxUnwrittenEvents}) {
        SCOPED_TRACE(eventsMeanwhile);
        Relaunch([] {
            VentrixAdapter::SetSignedUp(false);
            std::filesystem::remove_all(CacheFolder());
            Engine::FileSystem::SetDriver(std::make_shared<FullDisk>());
        });
        FinishStartUp();
        for (std::size_t click = 0; click < eventsMeanwhile; ++click) {
            Ventrix::SendClickEvent("menu", "play");
        }
        RunFrames(2);
        EXPECT_FALSE(VentrixAdapter::IsSignedUp());

        // The end of one frame writes it, and the next frame notes it, though every frame caches an event before.
        Engine::FileSystem::SetDriver(nullptr);
        for (int frame = 0; frame < 2; ++frame) {
            Ventrix::SendClickEvent("menu", "play");
            RunFrames(1);
        }
        EXPECT_TRUE(VentrixAdapter::IsSignedUp());
        Relaunch();
        FinishStartUp();
        const std::vector<Json> signUps = Named("sign_up");
        ASSERT_THAT(signUps, SizeIs(1));
        EXPECT_EQ(signUps[0]["event_uuid"], id);
        TakeErrors();
    }
}

/// What the analytics service was told, across the launches of one installation.
std::vector<std::string> toldAnalytics;

struct ToldAnalytics : Dummy::Analytics::DummyAnalyticsPlatform {
    using DummyAnalyticsPlatform::DummyAnalyticsPlatform;
    void LogGenericEvent(const std::string& key) override { toldAnalytics.push_back(key); }
    void SetUserId(const std::string& userId) override { toldAnalytics.push_back("user " + userId); }
};

enum class FirstRun {
    Stored,
    /// Every write of the stored settings fails, to the end of the run.
    WriteFails,
    /// The process dies in the first write of the stored settings: nothing reaches the disk from then on.
    KilledInTheWrite,
    /// The writes of the start fail; a later one holds them, and the run then quits.
    StoredLaterThenQuit,
    /// The writes of the start fail; a later one holds them, and the run is then killed.
    StoredLaterThenKilled,
};

/// The disk of a first run whose stored settings are refused until `Allow`.
class UnstoredSettings : public Engine::FileDriver {
public:
    explicit UnstoredSettings(FirstRun run) : _diesInTheWrite(run == FirstRun::KilledInTheWrite) {}

    void Allow() { _isRefusing = false; }
    /// Nothing reaches the disk from now on.
    void Kill() { _isDead = true; }

    void Write(const Engine::Path& file, std::string_view bytes) override {
        Check(file);
        FileDriver::Write(file, bytes);
    }
    void Append(const Engine::Path& file, std::string_view bytes) override {
        Check(file);
        FileDriver::Append(file, bytes);
    }
    void Rename(const Engine::Path& from, const Engine::Path& to) override {
        Check(to);
        FileDriver::Rename(from, to);
    }
    bool RenameToFreeName(const Engine::Path& from, const Engine::Path& to) override {
        Check(to);
        return FileDriver::RenameToFreeName(from, to);
    }
    void Remove(const Engine::Path& file) override {
        Check(file);
        FileDriver::Remove(file);
    }
    bool WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) override {
        Check(file);
        return FileDriver::WriteRange(file, offset, bytes);
    }

private:
    void Check(const Engine::Path& file) {
        const bool isSettings = file.filename().string().find(Engine::StoredSettings::FileName) != std::string::npos;
        if (_isDead || (_isRefusing && isSettings)) {
            _isDead = _isDead || _diesInTheWrite;
            throw Engine::FileError("The disk refuses " + file.filename().string());
        }
    }

    bool _diesInTheWrite;
    bool _isRefusing = true;
    bool _isDead = false;
};

class StoredFacts : public Events, public ::testing::WithParamInterface<FirstRun> {};

// The first session, the experiment, the session's number, the new user id and the sign-up are each stored, and told
// only once the disk holds them: whatever ends the first run, the installation tells each of them once, in the run
// whose write held it. The events of a session raised after its start come after it, under its user.
TEST_P(StoredFacts, AreToldOnceAcrossTheLaunchesWhateverEndsTheFirstRunsWrite) {
    toldAnalytics.clear();
    Install<ToldAnalytics>(Sdk::ModuleType::Analytic, "ToldAnalytics");
    const auto run = [this] {
        FinishStartUp();
        Sdk::MarketingSDKRemoteConfigs::ExperimentID = "B";
        MarketingSDK::RemoteConfig()->SetLoadingCompleted();
        Ventrix::SendClickEvent("menu", "play");
        RunFrames(2);
    };

    const FirstRun firstRun = GetParam();
    const bool isHeldInTheRun = firstRun == FirstRun::Stored || firstRun == FirstRun::StoredLaterThenQuit ||
                                firstRun == FirstRun::StoredLaterThenKilled;
    const auto disk = std::make_shared<UnstoredSettings>(firstRun);
    if (firstRun != FirstRun::Stored) {
        Engine::FileSystem::SetDriver(disk);
    }
    Launch();
    run();
    if (firstRun == FirstRun::StoredLaterThenQuit || firstRun == FirstRun::StoredLaterThenKilled) {
        disk->Allow();
        RunFrames(1);
    }
    if (firstRun == FirstRun::StoredLaterThenKilled) {
        disk->Kill();
    }
    EXPECT_EQ(std::ranges::count(toldAnalytics, "FirstSession"), isHeldInTheRun ? 1 : 0);
    EXPECT_EQ(std::ranges::count(toldAnalytics, "Experiment_B"), isHeldInTheRun ? 1 : 0);
    // A kill or a refusing disk stores nothing more at the end.
    Relaunch([] { Engine::FileSystem::SetDriver(nullptr); });
    TakeErrors();
    run();
    Relaunch();
    run();

    const std::string userId = Ventrix::UserId();
    EXPECT_EQ(std::ranges::count(toldAnalytics, "FirstSession"), 1);
    EXPECT_EQ(std::ranges::count(toldAnalytics, "Experiment_B"), 1);
    ASSERT_THAT(toldAnalytics, Contains("user " + userId)) << "the installation's user is handed on";
    const std::vector<Json> signUps = Named("sign_up");
    ASSERT_THAT(signUps, SizeIs(1));
    EXPECT_EQ(signUps[0]["user_id"], userId);

    std::set<std::int64_t> started;
    std::size_t sessions = 0;
    for (const Json& event : CachedEvents()) {
        const auto number = event["session_id"].get<std::int64_t>();
        if (event["event_name"] == "session") {
            EXPECT_EQ(event["user_id"], userId);
            EXPECT_TRUE(started.insert(number).second) << "session " << number << " told twice";
            ++sessions;
        } else if (event["event_name"] == "click") {
            EXPECT_EQ(event["user_id"], userId);
            EXPECT_TRUE(started.contains(number)) << "a click of session " << number << " before its start";
        }
    }
    EXPECT_GE(sessions, 2U) << "the stored launches tell their sessions";
}

std::string NameOf(const ::testing::TestParamInfo<FirstRun>& info) {
    switch (info.param) {
    case FirstRun::Stored: return "Stored";
    case FirstRun::WriteFails: return "WriteFails";
    case FirstRun::KilledInTheWrite: return "KilledInTheWrite";
    case FirstRun::StoredLaterThenQuit: return "StoredLaterThenQuit";
    case FirstRun::StoredLaterThenKilled: return "StoredLaterThenKilled";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Events, StoredFacts,
                         ::testing::Values(FirstRun::Stored, FirstRun::WriteFails, FirstRun::KilledInTheWrite,
                                           FirstRun::StoredLaterThenQuit, FirstRun::StoredLaterThenKilled),
                         NameOf);

TEST_F(Events, ThereIsOneClientOrNoneAtAll) {
    Start();
    EXPECT_FALSE(Spawn<Ventrix>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can only have one Ventrix SDK component")));
    EXPECT_EQ(Click()["session_id"], 1);

    Settings().isActiveVentrix = false;
    Relaunch();
    FinishStartUp();
    EXPECT_FALSE(Ventrix::SendConsentEvent(false, true, "accept", "gdpr", "menu"));

    // A file stands where the cache's folder belongs: it is kept aside.
    Settings().isActiveVentrix = true;
    std::filesystem::remove_all(CacheFolder());
    Engine::FileSystem::Append(CacheFolder(), "in the way");
    Relaunch();
    FinishStartUp();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("was a file; it was kept aside")));
    EXPECT_TRUE(Ventrix::SendClickEvent("menu", "play"));
}

TEST_F(Events, TheLogKeepsToItsLevel) {
    using Tovarin::Ventrix::VentrixLogs;
    Engine::Calendar::Simulate(Engine::Calendar::Now());
    VentrixLogs::Init(Sdk::LogLevel::Warning, 1.5);

    VentrixLogs::Warning(42, "Tag");
    VentrixLogs::Info("hidden", "Tag");
    VentrixLogs::Editor("always", "Tag");

    EXPECT_THAT(LogLines(),
                ElementsAre("[Ventrix-WARNING] [Fr:1.5] 42 | Tag", "[Ventrix-EDITOR] [Fr:1.5] always | Tag"));
}

TEST(LanguageHelper, GoesByThePhonesNumbers) {
    using namespace Tovarin::Ventrix::Utilities;
    for (const auto& [number, code] :
         {std::pair{0, "AF"}, {17, "IW"}, {41, "TW"}, {42, "EN"}, {99, "EN"}, {-1, "EN"}}) {
        EXPECT_EQ(LanguageHelper::Get2LetterISOCode(static_cast<SystemLanguage>(number)), code);
    }
}

} // namespace
} // namespace Testing
