#include "engine/application.h"
#include "engine/core/tasks.h"
#include "engine/platform/date_ticks.h"
#include "engine/platform/device_info.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_counters.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/event_wiring.h"
#include "sdk/core/first_session.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/utilities/time_manager.h"
#include "sdk/support/scripted_platforms.h"
#include "sdk/support/sdk_test.h"
#include "support/file_faults.h"

namespace Testing {
namespace {

using Sdk::MarketingSDK;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Services : public SdkTest {
protected:
    Services() { Launch(); }

    /// Also makes the analytics service ready, and forgets what start-up told it.
    void Start() {
        // Start-up has to end before the service reports itself ready, and the record is emptied
        // last. That way the start call and anything replayed or sent at readiness do not turn up
        // in a test's exact lists.
        FinishStartUp();
        Journal().InitializeFinished();
        Journal().TakeCalls();
    }

    // The managers are looked up on each call, so a test that relaunches midway gets the current
    // one. A reference kept across a relaunch would not follow it.
    static Sdk::Ads::AdManager& Ads() { return *MarketingSDK::Ads(); }
    static Sdk::Analytics::AnalyticsManager& Analytics() { return *MarketingSDK::Analytics(); }
    // The first star opens the shared pointer and the second the Ref inside it, so each call
    // reaches whatever the Ref holds at that moment.
    ScriptedAds& AdService() { return **_ads; }
    RecordingAnalytics& Journal() { return **_analytics; }
    RecordingTracking& Tracking() { return **_tracking; }

private:
    std::shared_ptr<Engine::Ref<ScriptedAds>> _ads = Install<ScriptedAds>(Sdk::ModuleType::Ad, "ads");
    std::shared_ptr<Engine::Ref<RecordingAnalytics>> _analytics =
        Install<RecordingAnalytics>(Sdk::ModuleType::Analytic, "analytics");
    std::shared_ptr<Engine::Ref<RecordingTracking>> _tracking =
        Install<RecordingTracking>(Sdk::ModuleType::AppTracking, "tracking");
};

// While one rewarded ad is pending, a second request is answered at once with false and leaves the
// pending one alone. That is why "double tap unpaid" comes before "first paid", and why the reward
// is credited to "wheel" and not "other".
TEST_F(Services, ARewardIsPaidOnce) {
    Start();
    std::vector<std::string> results;
    const auto note = [&](std::string name) {
        return [&results, name](bool watched) { results.push_back(name + (watched ? " paid" : " unpaid")); };
    };

    Ads().ShowRewarded(note("first"), "wheel");
    Ads().ShowRewarded(note("double tap"), "other");
    AdService().RewardedShowFinished("unit", true, true);
    EXPECT_THAT(Journal().TakeCalls(), ElementsAre("earned wheel"));
    // A repeated finish from the service finds no callback waiting, so the results still hold a
    // single "first paid".
    AdService().RewardedShowFinished("unit", true, true);
    EXPECT_THAT(results, ElementsAre("double tap unpaid", "first paid"));
    EXPECT_EQ(AdService().shows, 1);
}

// A throw from the service must both answer the caller with false and clear the pending show. Were
// the show left pending, the second request would be refused as a double tap and the results would
// be false, false.
TEST_F(Services, AShowThatThrowsEndsUnpaidAndBlocksNoOther) {
    Start();
    std::vector<bool> results;
    const auto show = [&] { Ads().ShowRewarded([&](bool watched) { results.push_back(watched); }); };

    AdService().isBroken = true;
    show();
    EXPECT_EQ(TakeErrors().size(), 1U);

    AdService().isBroken = false;
    show();
    AdService().RewardedShowFinished("unit", true, true);
    EXPECT_THAT(results, ElementsAre(false, true));
}

// A request made during the cooldown completes at once without showing an ad, so the game's flow
// goes on. One that does show completes when the service reports the end, which is how the
// completion count tells the two apart.
TEST_F(Services, InterstitialsKeepTheirCooldownInRealTime) {
    Start();
    int completions = 0;
    const auto show = [&] { Ads().ShowInterstitial([&] { ++completions; }); };

    show();
    EXPECT_EQ(completions, 1) << "the cooldown runs from the start";
    // With game time stopped, the cooldown can run out only if it is measured in real time.
    Engine::Time::SetScale(0.0F);
    RunSeconds(30);
    show();
    // Still 1 because the ad is now on screen: its completion waits for the service's finish
    // callback below.
    EXPECT_EQ(completions, 1);
    AdService().InterstitialShowFinished("unit", true);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Ads().IsInterstitialAvailable());

    RunSeconds(31);
    // The last argument says whether the ad was watched to its reward. Ending one unwatched leaves
    // the interstitial cooldown as it was, so the interstitial stays available.
    AdService().RewardedShowFinished("unit", true, false);
    EXPECT_TRUE(Ads().IsInterstitialAvailable());
    AdService().RewardedShowFinished("unit", true, true);
    EXPECT_FALSE(Ads().IsInterstitialAvailable()) << "a watched rewarded ad restarts the cooldown";

    Ads().SetInterstitialCooldown(-1.0F);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("tried to be set as -1 but")));
    // With no cooldown left to wait for, disabling is what holds the next show back. It still
    // completes, taking the count to 3, while the service has been asked to show just once in the
    // whole test.
    Ads().SetInterstitialCooldown(0.0F);
    Ads().DisableInterstitial();
    show();
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(AdService().shows, 1);
}

// The wait doubles with each failure in a row, from 2 seconds up to a ceiling of 64, and a
// successful load starts it again from 2.
TEST_F(Services, FailedLoadsAreRetriedAfterGrowingWaits) {
    Start();
    const auto secondsUntilRetry = [&] {
        // The load count is noted before the failure is reported, so any load after it counts as
        // the retry. The limit of 100 seconds lies above the longest wait of 64, and rounding
        // absorbs the part of a frame by which the retry comes late.
        const int loads = AdService().interstitialLoads;
        const double start = Engine::Time::Now();
        AdService().InterstitialLoadFinished("unit", false);
        EXPECT_TRUE(RunUntil([&] { return AdService().interstitialLoads > loads; }, 100.0));
        return std::lround(Engine::Time::Now() - start);
    };

    for (const int expected : {2, 4, 8, 16, 32, 64, 64}) {
        EXPECT_EQ(secondsUntilRetry(), expected);
    }
    AdService().InterstitialLoadFinished("unit", true);
    EXPECT_EQ(secondsUntilRetry(), 2);
}

TEST_F(Services, ImpressionsAreCountedAndReported) {
    // Without this the show below would fall inside the cooldown that runs from the start, and the
    // impression would have no placement to report.
    Settings().DiscardInterstitialCooldown = true;
    Start();
    Ads().SetInterstitialCount(4);
    Ads().ShowInterstitial({}, "level_finish", "finish_screen");

    Sdk::Ads::AdInfo impression;
    // Negative revenue is passed on to tracking as 0, so a bad figure from the ad service cannot
    // lower the total.
    impression.Revenue = -0.5;
    AdService().InterstitialImpression("unit", impression);
    // The impression raises the count from 4 to 5, a milestone. Its report waits for the frame's
    // end, so a frame must run before the calls are checked.
    RunFrames(1);
    EXPECT_THAT(Journal().TakeCalls(),
                ElementsAre("impression unit level_finish finish_screen", "interstitial_count_5"));
    EXPECT_THAT(Tracking().revenues, ElementsAre(0.0));

    Relaunch();
    EXPECT_EQ(Ads().InterstitialCount(), 5);
}

/// What the analytics service was told as the frame's end began, before the stored settings were written.
std::vector<std::string> callsAtFrameEnd;
std::function<void()> takeCallsAtFrameEnd;
// A plain function, so that the same address can be given to Subscribe and Unsubscribe. It passes
// the event to whatever callable the running test has set, and does nothing when there is none.
void NoteCallsAtFrameEnd() {
    if (takeCallsAtFrameEnd) {
        takeCallsAtFrameEnd();
    }
}

// Tries each ad counter with three fates of the frame's store: it succeeds, it is lost with the
// process, or it fails and the quit makes up for it. In each, the milestone event must go out
// once, and not before its count is stored.
TEST_F(Services, ACountIsSentOnceItsCounterIsOnTheDisk) {
    struct Row {
        const char* name;
        void (*set)(int);
        int (*read)();
        std::function<void()> impress;
        // One below a milestone, so a single impression reaches it: 14 becomes 15 for banners, 4
        // becomes 5 for the other two.
        int before;
        std::string event;
    };
    using Sdk::Ads::AdManager;
    const Row rows[] = {
        {"banner", &AdManager::SetBannerCount, &AdManager::BannerCount,
         [this] { AdService().BannerImpression("unit", {}); }, 14, "banner_count_15"},
        {"interstitial", &AdManager::SetInterstitialCount, &AdManager::InterstitialCount,
         [this] { AdService().InterstitialImpression("unit", {}); }, 4, "interstitial_count_5"},
        {"rewarded", &AdManager::SetRewardedCount, &AdManager::RewardedCount,
         [this] { AdService().RewardedImpression("unit", {}); }, 4, "rewarded_count_5"},
    };
    enum class Ending { Stored, Killed, Quit };
    std::vector<std::string> sent;
    // Adds to what was gathered before, so an event sent twice over several frames is counted
    // twice. The list has to be cleared wherever a new stretch of checking begins.
    const auto take = [&] { std::ranges::move(Journal().TakeCalls(), std::back_inserter(sent)); };
    const auto times = [&](const std::string& event) { return std::ranges::count(sent, event); };
    // This empties the record at the frame's end, splitting the calls in two: those told too early
    // land in callsAtFrameEnd, those told after the store are left for take().
    takeCallsAtFrameEnd = [&] { callsAtFrameEnd = Journal().TakeCalls(); };
    Engine::Application::OnFrameEnd.Subscribe(&NoteCallsAtFrameEnd);
    // Used as a scope guard: the deleter frees nothing, and &sent merely serves as a pointer that
    // is not null, since a null one would skip the deleter. It must undo the subscription however
    // the test ends, because the callable refers to locals that are gone afterwards.
    const std::unique_ptr<void, void (*)(void*)> unsubscribe(&sent, [](void*) {
        Engine::Application::OnFrameEnd.Unsubscribe(&NoteCallsAtFrameEnd);
        takeCallsAtFrameEnd = {};
    });
    const auto impressInOneFrame = [&](const Row& row) {
        // Posted, so that the impression happens inside the frame and the end of that same frame
        // is the first chance to store it.
        Engine::MainThread::Post(row.impress);
        RunFrames(1);
    };
    const auto launchAgain = [&] {
        Launch();
        Start();
        sent.clear();
    };

    for (const Row& row : rows) {
        for (const Ending ending : {Ending::Stored, Ending::Killed, Ending::Quit}) {
            SCOPED_TRACE(std::string(row.name) + (ending == Ending::Stored   ? ", stored"
                                                  : ending == Ending::Killed ? ", killed before its write"
                                                                             : ", stored only by the quit"));
            Relaunch();
            launchAgain();
            // The starting count needs a frame of its own to reach the disk before any fault is
            // put in place. The killed case depends on it, as it expects to read this count back
            // after the restart.
            row.set(row.before);
            RunFrames(1);
            take();
            sent.clear();

            if (ending != Ending::Stored) {
                const auto fault = ending == Ending::Killed ? FileFault::Die : FileFault::Fail;
                // At the frame's first write, its store.
                Engine::FileSystem::SetDriver(std::make_shared<FaultyDisk>(fault, 1, Testing::Counted::Changes));
            }
            impressInOneFrame(row);
            take();
            EXPECT_EQ(std::ranges::count(callsAtFrameEnd, row.event), 0) << "went out before the disk held it";
            switch (ending) {
            case Ending::Stored:
                EXPECT_EQ(times(row.event), 1);
                // Killed once it went out: the counter is on the disk, and the next ad counts on from it.
                RestartEngine();
                launchAgain();
                EXPECT_EQ(row.read(), row.before + 1);
                break;
            case Ending::Killed:
                // The working disk comes back before the restart, so the next launch can read the
                // old count and store the new one.
                Engine::FileSystem::SetDriver(nullptr);
                EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings could not be saved")));
                EXPECT_EQ(times(row.event), 0);
                RestartEngine();
                launchAgain();
                EXPECT_EQ(row.read(), row.before);
                // The lost impression is counted anew: 4 becomes 5 again, and since the event did
                // not go out the first time, it is still sent once in all.
                impressInOneFrame(row);
                take();
                EXPECT_EQ(times(row.event), 1) << "the next ad sends the same count once";
                break;
            case Ending::Quit:
                Engine::FileSystem::SetDriver(nullptr);
                EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings could not be saved")));
                EXPECT_EQ(times(row.event), 0);
                // The failed store left the new count in memory, so the quit can still write it
                // and then release the event that was waiting on it.
                App().Quit();
                take();
                EXPECT_EQ(times(row.event), 1) << "the quit's store holds it";
                RestartEngine();
                launchAgain();
                EXPECT_EQ(row.read(), row.before + 1);
                break;
            }
            // Each ending leaves the counter at the milestone, so this impression moves past it,
            // for example from 5 to 6. The earlier event must not come back, neither from the
            // count nor from something left waiting.
            sent.clear();
            impressInOneFrame(row);
            take();
            EXPECT_EQ(times(row.event), 0) << "sent again";
        }
    }
}

// The shows fall at 0, 3 and 6 seconds. The miss of "a" is reported, "b" comes 3 seconds later and
// is held back, and "c" is 6 seconds after "a" and passes. The limit covers the miss alone: each
// failure is reported.
TEST_F(Services, MissedRewardsAreReportedAtMostEveryFiveSeconds) {
    Start();
    for (const char* origin : {"a", "b", "c"}) {
        Ads().ShowRewarded({}, origin);
        AdService().RewardedMissedOpportunity("unit");
        RunSeconds(3);
    }
    EXPECT_THAT(Journal().TakeCalls(), ElementsAre("missed a", "failed a", "failed b", "missed c", "failed c"));
}

// Events logged before the service is ready are held and replayed in order, ahead of anything
// logged later. A user property set that early is dropped, an event meant for another platform is
// left out, and one the service refuses is logged as an error without stopping those behind it.
TEST_F(Services, CallsWaitForThePlatformAndAreReplayedOnce) {
    Analytics().LogLevelEvent(3, "id", Sdk::Analytics::LevelStatus::Start);
    Analytics().SetUserProperty("Early", "dropped");
    Analytics().LogGenericEvent("Faulty");
    Analytics().LogGenericEventWithParams("Pairs", "a", 1, "b", true);
    Analytics().LogGenericEvent("ForAnother", Sdk::Analytics::AnalyticPlatform::Firebase);
    // The user id does not wait in the queue: the service has it before start-up has finished.
    EXPECT_EQ(Journal().userId.size(), 36U);
    FinishStartUp();
    EXPECT_THAT(Journal().TakeCalls(), ElementsAre("start true"));

    Journal().InitializeFinished();
    Analytics().LogGenericEvent("Late");
    EXPECT_THAT(Journal().TakeCalls(),
                ElementsAre("level 3 in 0", "Pairs b=True", "FirstSession", "property FirstSessionTime", "Late"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("platform:Dummy - method:LogGenericEvent -> refused")));

    Relaunch();
    // More events than the queue holds. It keeps the first 8192 and drops the newcomers, so the
    // last one replayed is "8191".
    for (int index = 0; index < 9000; ++index) {
        Analytics().LogGenericEvent(std::to_string(index));
    }
    FinishStartUp();
    Journal().InitializeFinished();
    // A second ready signal must replay nothing. The expected size is the start call plus one pass
    // of the queue, which leaves no room for a repeat, nor for another first session event after
    // the relaunch.
    Journal().InitializeFinished();
    const std::vector<std::string> calls = Journal().TakeCalls();
    EXPECT_EQ(calls.size(), 1U + 8192U);
    EXPECT_EQ(calls.back(), "8191");
}

// Consent is withdrawn after the services were told to start with true but before they are ready.
// Each must learn of the refusal before it does any work: analytics on becoming ready, ads ahead
// of their first load, and attribution through the value it starts with.
TEST_F(Services, ARefusalWhileAServiceStartsReachesItBeforeItsFirstWork) {
    using namespace Sdk::DataCollection;
    DataCollectionManager& consent = *MarketingSDK::DataCollectionManager();
    AdService().isSlowToStart = true;
    ASSERT_TRUE(RunUntil([&] { return consent.IsConsentCheckFinished(); }));
    ASSERT_THAT(AdService().steps, ElementsAre("start true"));
    ASSERT_THAT(Journal().TakeCalls(), ElementsAre("start true"));
    // Attribution was due to start with consent, and waits some frames more.
    ASSERT_THAT(Tracking().starts, IsEmpty());

    // Analytics hear every change that is announced; this one is not, and reaches them as each service starts.
    Journal().consents.clear();
    consent.SetGDPRComplianceResult(GDPRComplianceResult::Applies);
    consent.SetConsentStatus(ConsentStatus::Rejected);
    Journal().InitializeFinished();
    EXPECT_THAT(Journal().consents, ElementsAre(false));

    // The others hear of a change only once they have started.
    consent.OnConsentCheckFinished.Raise();
    RunFrames(4);
    // The change was announced while the ads were still starting, so it has to be kept for them.
    // The order of the steps matters: the refusal comes before the first interstitial is
    // requested.
    AdService().InitializeFinished();
    EXPECT_THAT(AdService().steps, ElementsAre("start true", "consent false", "load interstitial"));
    EXPECT_THAT(Tracking().starts, ElementsAre(false));
}

// The cache takes calls through the same interface as a real service, but replays only what was
// reported. The user id given to it must not overwrite the one the real service already has. The
// early property is kept here, so it is the manager that drops it in the test of waiting calls.
TEST_F(Services, TheCacheIsAPlatformThatHoldsReportsButNotTheStartOrTheUserId) {
    Sdk::Analytics::AnalyticsCacher cacher({}, Settings());
    Sdk::Analytics::AnalyticsPlatformBase& platform = cacher;
    const std::pair<std::string, std::string> identity("AnalyticsCacher", "");
    EXPECT_EQ(platform.GetUserId(), identity);

    platform.Initialize(true);
    platform.DataSharableChanged(false);
    platform.SetUserId("someone");
    platform.SetUserProperty("Early", "kept");
    platform.LogLevelEvent(2, "id", Sdk::Analytics::LevelStatus::Start, 1.5F, std::nullopt);
    cacher.ApplyCachedDataToPlatform(Journal());
    EXPECT_THAT(Journal().TakeCalls(), ElementsAre("property Early", "level 2 in 1.5"));
    EXPECT_NE(Journal().userId, "someone");
}

TEST_F(Services, TheEndOfLoadingAppliesRemoteValuesAndReportsANewExperiment) {
    // Start() empties the record, so what is returned is just what the end of loading caused.
    const auto callsAtEndOfLoading = [&] {
        Start();
        MarketingSDK::RemoteConfig()->SetLoadingCompleted();
        return Journal().TakeCalls();
    };

    // Set before loading completes, as that is the moment the values are copied to the manager and
    // the settings. Only the end hour is given, and the start hour keeps its "0800".
    Sdk::MarketingSDKRemoteConfigs::InterstitialCooldown = 180;
    Sdk::NotificationRemoteConfigs::NotificationEndTime = "2200";
    EXPECT_THAT(callsAtEndOfLoading(), ElementsAre("Experiment_", "property ExperimentID"));
    EXPECT_EQ(Ads().InterstitialCooldown(), 180.0F);
    EXPECT_EQ(Settings().notificationPeriodTime.endHour, "2200");
    EXPECT_EQ(Settings().notificationPeriodTime.startHour, "0800");

    // The reported id is remembered across launches: the same one is not reported again, a
    // different one is.
    Relaunch();
    EXPECT_THAT(callsAtEndOfLoading(), IsEmpty());
    Relaunch();
    Sdk::MarketingSDKRemoteConfigs::ExperimentID = "B";
    EXPECT_THAT(callsAtEndOfLoading(), ElementsAre("Experiment_B", "property ExperimentID"));
}

// For events told once, the mark is written straight away and not left to the frame's end. A kill
// between the two can then lose the event but cannot cause it to be told twice.
TEST_F(Services, WhatRecordsTheSendingOfAnEventToldOnceIsOnTheDiskBeforeItIsTold) {
    // Read from the disk within the frame, as a kill before the frame's end would leave it.
    const auto stored = [this](const char* key) {
        // Reads the file itself, since the settings in memory would show the value whether or not
        // it had been written. A missing file or key gives a null value, which equals none of the
        // expected ones.
        const std::optional<std::string> text = Engine::FileSystem::Read(DataFolder() / "settings.json");
        return text ? Engine::Json::parse(*text).value(key, Engine::Json()) : Engine::Json();
    };
    const struct {
        const char* event;
        const char* key;
        Engine::Json value;
        /// Decides that the event is due, and may tell it at once.
        std::function<void()> decide;
        // Lets a waiting event out. The order of the cases counts: telling the first session makes
        // the analytics service ready, and the experiment event then reaches it within its own
        // decide step.
        std::function<void()> tell;
    } cases[] = {
        {"FirstSession", "MarketingSDK_AnalyticsFirstSessionFlag", 1, [] {},
         [this] {
             FinishStartUp();
             Journal().InitializeFinished();
         }},
        {"Experiment_B", "MarketingSDK_LastExperimentID", "B",
         [] {
             Sdk::MarketingSDKRemoteConfigs::ExperimentID = "B";
             MarketingSDK::RemoteConfig()->SetLoadingCompleted();
         },
         [] {}},
    };
    // The fixture has launched, before any frame: the first session is decided.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.event);
        each.decide();
        EXPECT_EQ(stored(each.key), each.value);
        each.tell();
        EXPECT_THAT(Journal().TakeCalls(), Contains(each.event));
    }
}

// Outside iOS nothing is added and 0 is reported. On iOS each interstitial adds the factor at its
// position, and the last factor serves for all later ones: 2.5, then 3.5, then 4.5. Halves round
// to the even neighbour, giving 2, 4 and 4. The rewarded ad brings the sum to 104.5, reported as
// 63.
TEST_F(Services, TheConversionValueGrowsOnlyOnIosOnTheFirstDay) {
    Start();
    Sdk::AppTracking::AppTrackingManager& tracking = *MarketingSDK::AppTracking();
    tracking.TrackInterstitialImpressionEvent();
    EXPECT_THAT(Tracking().conversionValues, ElementsAre(0));

    Engine::DeviceInfo::Current().platform = Engine::RuntimePlatform::IOS;
    Sdk::MarketingSDKRemoteConfigs::InterstitialConversionValueFactors = {2.5F, 1.0F};
    Sdk::MarketingSDKRemoteConfigs::RewardedConversionValueFactors = {100.0F};
    // With no factors the banner neither adds nor reports, so it leaves no entry in the expected
    // list.
    Sdk::MarketingSDKRemoteConfigs::BannerConversionValueFactors.clear();
    for (int impression = 0; impression < 3; ++impression) {
        tracking.TrackInterstitialImpressionEvent();
    }
    tracking.TrackBannerImpressionEvent();
    tracking.TrackRewardedImpressionEvent();

    // More than a day later the rewarded ad no longer counts: the list does not grow and the sum
    // stays at 104.5.
    Engine::Calendar::Simulate(Engine::Calendar::Now() + std::chrono::hours(25));
    tracking.TrackRewardedImpressionEvent();
    EXPECT_THAT(Tracking().conversionValues, ElementsAre(0, 2, 4, 4, 63));
    // The sum is kept whole; only what is reported stops at the highest value.
    EXPECT_FLOAT_EQ(Sdk::AppTracking::AppTrackingManager::ConversionValue(), 104.5F);
}

/// A stored count outside its range (damaged, edited, or reached by an older build) reads as the nearer end, with one
/// warning that names it, and counting on from the top stays there without reporting an increase.
TEST_F(Services, StoredCountsStayInTheirRangesAndStopAtTheTop) {
    namespace StoredSettings = Engine::StoredSettings;
    using Sdk::AppTracking::AppTrackingManager;
    constexpr int Most = Engine::StoredCounters::Most;
    constexpr int Largest = std::numeric_limits<int>::max();
    constexpr int Smallest = std::numeric_limits<int>::min();

    // The conversion counts only grow on iOS, on the first day.
    Engine::DeviceInfo::Current().platform = Engine::RuntimePlatform::IOS;
    Start();
    const auto tracking = [] { return MarketingSDK::AppTracking(); };
    // Each case counts twice from a planted value. From Largest both steps stay at Most; from Most
    // - 1 the first step reaches it and the second stays; a negative value reads as 0 and so ends
    // at 2.
    const struct {
        const char* key;
        std::function<void()> count;
        int (*read)();
        int stored;
        int expected;
    } cases[] = {
        {"BannerCount", [this] { AdService().BannerImpression("unit", {}); }, &Sdk::Ads::AdManager::BannerCount,
         Largest, Most},
        {"InterstitialCount", [this] { AdService().InterstitialImpression("unit", {}); },
         &Sdk::Ads::AdManager::InterstitialCount, Largest, Most},
        {"RewardedCount", [this] { AdService().RewardedImpression("unit", {}); }, &Sdk::Ads::AdManager::RewardedCount,
         Most - 1, Most},
        {"RewardedCount", [this] { AdService().RewardedImpression("unit", {}); }, &Sdk::Ads::AdManager::RewardedCount,
         Smallest, 2},
        {"MarketingSDK_ShownBannerCount", [&] { tracking()->TrackBannerImpressionEvent(); },
         &AppTrackingManager::ShownBannerCount, Largest, Most},
        {"MarketingSDK_ShownInterstitialCount", [&] { tracking()->TrackInterstitialImpressionEvent(); },
         &AppTrackingManager::ShownInterstitialCount, Largest, Most},
        {"MarketingSDK_ShownRewardedCount", [&] { tracking()->TrackRewardedImpressionEvent(); },
         &AppTrackingManager::ShownRewardedCount, -1, 2},
    };
    for (const auto& [key, count, read, stored, expected] : cases) {
        StoredSettings::SetInt(key, stored);
        count();
        count();
        EXPECT_EQ(read(), expected) << key << " from " << stored;
        EXPECT_EQ(StoredSettings::GetInt(key), expected) << key << " from " << stored;
    }
    RunFrames(1);
    std::vector<std::string> reported = Journal().TakeCalls();
    std::erase_if(reported, [](const std::string& call) { return call.find("_count_") == std::string::npos; });
    // Only the step from Most - 1 to Most is both a real increase and a milestone. The counters
    // that began above the range were already at the top, and the counts 1 and 2 are no
    // milestones.
    EXPECT_THAT(reported, ElementsAre(fmt::format("rewarded_count_{}", Most)));

    // The reported value is held between 0 and 63 however far out the stored sum lies.
    for (const auto& [stored, expected] : {std::pair{1e30F, 63}, std::pair{-1e30F, 0}}) {
        StoredSettings::SetFloat("MarketingSDK_ConversionValue", stored);
        tracking()->TrackBannerImpressionEvent();
        EXPECT_EQ(AppTrackingManager::ConversionValueInt(), expected) << stored;
    }

    // Moments so long ago that the time since would not fit the clock's count: a first session reads as the earliest
    // one, and the time away is as long as can be told.
    using namespace std::chrono;
    const Sdk::TimePoint longAgo = sys_days(year(1700) / January / 1);
    StoredSettings::SetString("MarketingSDK_FirstSessionDateTime",
                              std::to_string(Engine::Calendar::ToUtcTicks(longAgo)));
    StoredSettings::SetString(Sdk::Utilities::TimeManager::PrefsKeyGameLeaveTime,
                              std::to_string(Engine::Calendar::PackLocal(longAgo)));
    // The largest int holds about 68 years of seconds, far less than the time since 1700, so the
    // result must stop there and not wrap round.
    EXPECT_EQ(Sdk::Utilities::TimeManager::GetOfflinePassedSeconds(), std::numeric_limits<int>::max());
    // The planted first session date is checked after a new launch, and the counts must still be
    // at the top then.
    Relaunch();
    Start();
    tracking()->TrackInterstitialImpressionEvent();
    EXPECT_EQ(AppTrackingManager::ShownInterstitialCount(), Most);
    EXPECT_EQ(Sdk::FirstSession::FirstSessionDateTime(), sys_days(year(1970) / January / 1));

    const std::vector<std::string> lines = LogLines();
    for (const char* key : {"BannerCount", "InterstitialCount", "RewardedCount", "MarketingSDK_ShownBannerCount",
                            "MarketingSDK_ShownInterstitialCount", "MarketingSDK_ShownRewardedCount",
                            "MarketingSDK_ConversionValue", "MarketingSDK_FirstSessionDateTime"}) {
        // The opening quote is part of the search text. Without it, "BannerCount" would also match
        // the warning for the longer key that ends in the same word. One warning per key is
        // expected even for the conversion value, which was out of range at both ends.
        EXPECT_THAT(lines, Contains(HasSubstr(fmt::format("\"{}\" = ", key))).Times(1)) << key;
    }
}

// Each range spans a change of step. Video counts pass every 5 up to 50, every 20 up to 150, every
// 50 up to 500, then every 100. Banner counts go from steps of 15 to steps of 100 after 150, and
// to whole thousands after 1050. Zero is not a milestone.
TEST(Milestones, ThinOutAsTheCountGrows) {
    const auto milestones = [](bool (*passes)(int), int from, int to) {
        std::vector<int> counts;
        for (int count = from; count <= to; ++count) {
            if (passes(count)) {
                counts.push_back(count);
            }
        }
        return counts;
    };

    EXPECT_THAT(milestones(Sdk::EventWiring::CanSendVideoCount, 0, 12), ElementsAre(5, 10));
    EXPECT_THAT(milestones(Sdk::EventWiring::CanSendVideoCount, 45, 700),
                ElementsAre(45, 50, 70, 90, 110, 130, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700));
    EXPECT_THAT(milestones(Sdk::EventWiring::CanSendBannerCount, 130, 360), ElementsAre(135, 150, 250, 350));
    EXPECT_THAT(milestones(Sdk::EventWiring::CanSendBannerCount, 900, 3000), ElementsAre(950, 1050, 2000, 3000));
}

} // namespace
} // namespace Testing
