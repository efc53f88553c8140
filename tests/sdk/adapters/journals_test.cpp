/*
 * Checks the line-by-line journals in which the local services record the calls they get, so that
 * one action in the SDK can be compared in the terms of each service. A test usually starts the
 * SDK, drops what the start-up wrote, calls the managers and then takes one journal at a time as
 * simplified text. Taking a journal first raises the event that makes buffered lines reach the
 * disk, and then removes the file, so a second take gives just what was recorded since. The
 * remaining tests cover the journals' own rules: size, unreadable files, consent and secrets.
 */
#include "engine/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/guarded_file.h"
#include "sdk/adapters/adapters_test.h"
#include "sdk/adapters/appsflyer/appsflyer_sdk.h"
#include "sdk/adapters/facebook/facebook_analytics_platform.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/modules/integration_checker.h"
#include "sdk/core/utilities/user_utils.h"
#include "support/file_faults.h"

namespace Testing {
namespace {

using namespace testing;
using Sdk::Analytics::AnalyticPlatform;
using Tovarin::MarketingSDK::Production::FacebookCoreModule::FacebookSDKController;

// ForgetAll, the search for keys and the silence after a refusal go through this list, so a
// service left out of it is not covered by them.
const Sdk::StringList JournalNames = {"appsflyer", "facebook", "firebase", "gameanalytics"};

class Journals : public AdaptersTest {
protected:
    static Engine::Path FileOf(const std::string& name) { return Adapters::ServicesFolder() / (name + ".jsonl"); }

    /// Empties the journal, once the end of the store has written what it was told. Its lines come without their
    /// time, their outer braces and their quotation marks.
    static std::string Take(const std::string& name) {
        // Lines wait in memory until this event, so reading without it could miss the latest
        // calls.
        Engine::Application::OnStored.Raise();
        // A journal that does not exist reads as an empty text, which is how a silent service
        // appears to the tests.
        const std::string text = Engine::FileSystem::Read(FileOf(name)).value_or("");
        Engine::FileSystem::Remove(FileOf(name));

        std::string lines;
        for (const std::string_view line : Engine::SplitText(text, '\n')) {
            if (!line.empty()) {
                // Skips past the time to the value of "call" and leaves off the last character,
                // the closing brace. A line ending in "call":"Event","number":1} thus becomes
                // Event,number:1 once the quotation marks are erased. Each line gets a line break
                // in front, which is why the expected raw strings begin with one.
                const std::size_t start = line.find("\"call\":") + std::strlen("\"call\":");
                lines += "\n" + std::string(line.substr(start, line.size() - start - 1));
            }
        }
        std::erase(lines, '"');
        return lines;
    }

    static void ForgetAll() {
        for (const std::string& name : JournalNames) {
            Take(name);
        }
    }
};

TEST_F(Journals, AScriptedRunReachesEveryServiceInItsOwnTerms) {
    // A revenue with seven decimals shows who rounds: one event for AppsFlyer carries 0.01235,
    // while the ad revenue call and Firebase keep 0.0123456.
    Configure("services.json", R"({"ironSource": {"rewarded": {"revenue": 0.0123456}}})");
    Start();
    // Start-up makes calls of its own, and they have to go before the script begins, as the
    // journals are compared whole.
    ForgetAll();

    Sdk::Analytics::AnalyticsManager& analytics = *MarketingSDK::Analytics();
    analytics.LogLevelEvent(7, "L7", Sdk::Analytics::LevelStatus::Success, 10.5F, "Stars", 3);
    // Five parameters are one too many for GameAnalytics, whose event id has at most five parts:
    // Shop:hat:2.5:1:True leaves out the last value. Facebook and Firebase get them all, and write
    // the bool as true and True.
    analytics.LogGenericEventWithParams("Shop", {{"item", "hat"}, {"price", 2.5}, {"a", 1}, {"b", true}, {"c", 3}});
    analytics.LogGenericEventWithValue("Coins", 4.5F, {{"isFree", true}});
    analytics.LogNativeAdFailed("Anzu", "timeout");
    // Reaches Firebase alone, with 4.5 as its value and not the 5.0, and the product type turns
    // into subscription:True. The next call is the one that AppsFlyer records, with eur raised to
    // EUR.
    analytics.LogPurchaseEvent("Club", "club_1", "Auto Subscription", "receipt", 5.0, "EUR", 4.5, "store", {});
    MarketingSDK::AppTracking()->TrackPurchaseRevenueEvent("club_1", "NonConsumable", 4.5, "eur", "");
    // "wheel" comes back as the AdOrigin and as the sdkName of GameAnalytics, whereas "menu"
    // appears in none of the journals.
    MarketingSDK::Ads()->ShowRewarded({}, "wheel", "menu");
    CloseAdAfter(3.1);
    // Coming back from a pause is what adds ActivateApp, the last line of the Facebook journal.
    App().SetPaused(true);
    App().SetPaused(false);

    EXPECT_EQ(Take("appsflyer"), R"(
sendEvent,name:af_purchase,values:{af_currency:EUR,af_revenue:4.50000,af_quantity:1,af_content_type:non_consumable,af_content_id:club_1}
sendEvent,name:ad_revenue,values:{af_currency:USD,af_revenue:0.01235,af_adrev_placement_id:Default,ad_unit_id:rewardedvideo,af_adrev_network_name:placeholder_network,af_adrev_mediated_network_name:ironsource_sdk,af_adrev_ad_type:rewarded}
logAdRevenue,network:placeholder network,mediationNetwork:2,revenue:0.0123456,currency:USD,values:{ad_type:Rewarded,ad_unit:rewardedvideo,placement:default})");

    EXPECT_EQ(Take("facebook"), R"(
LogAppEvent,name:LevelEvent,values:{LevelProgressIndex:7,LevelID:L7,LevelStatus:Success,LevelTime:10.5,Stars:3}
LogAppEvent,name:Shop,values:{item:hat,price:2.5,a:1,b:true,c:3}
LogAppEvent,name:Coins,valueToSum:4.5,values:{isFree:true}
LogAppEvent,name:NativeAdFail,values:{NativeAdFailReason:timeout,NativeAdPlatformId:Anzu}
LogAppEvent,name:RewardedAdRewardEarned,values:{AdOrigin:wheel}
LogAppEvent,name:RewardedAdLoadRequested
ActivateApp)");

    // GameAnalytics has its own word for the level status, so Success turns into Complete, and one
    // level event becomes two calls: a progression and a design event.
    EXPECT_EQ(Take("gameanalytics"), R"(
NewProgressionEvent,status:Complete,progression:7
NewDesignEvent,eventId:LevelEvent:7:L7:Complete:10.5
NewDesignEvent,eventId:Shop:hat:2.5:1:True
NewDesignEvent,eventId:Coins,value:4.5,values:{isFree:1}
NewDesignEvent,eventId:NativeAdFail:timeout:Anzu
NewAdEvent,action:RewardReceived,adType:RewardedVideo,sdkName:wheel,placement:rewardedvideo
NewAdEvent,action:Request,adType:RewardedVideo,sdkName:IronSource,placement:rewardedvideo)");

    // Seven Firebase events carry these same values, so they are written once and inserted through
    // {0}. As an argument of fmt the text keeps its single braces, while those in the pattern are
    // doubled.
    const char* impression = "{ad_platform:IronSource,ad_source:Placeholder Network,ad_unit_name:rewardedvideo,"
                             "ad_format:,value:0.0123456,currency:USD,precision:estimated}";
    EXPECT_EQ(Take("firebase"), fmt::format(R"(
LogEvent,name:LevelEvent,values:{{LevelProgressIndex:7,LevelID:L7,LevelStatus:Success,LevelTime:10.5,Stars:3}}
LogEvent,name:Shop,values:{{item:hat,price:2.5,a:1,b:True,c:3}}
LogEvent,name:Coins,values:{{isFree:True,value:4.5}}
LogEvent,name:NativeAdFail,values:{{NativeAdFailReason:timeout,NativeAdPlatformId:Anzu}}
LogEvent,name:in_app_purchase_custom,values:{{product_id:club_1,value:4.5,currency:EUR,quantity:1,subscription:True}}
LogEvent,name:ad_impression,values:{0}
LogEvent,name:ad_impression_custom,values:{0}
LogEvent,name:ad_impression_custom_1,values:{0}
LogEvent,name:ad_impression_custom_2,values:{0}
LogEvent,name:ad_impression_custom_3,values:{0}
LogEvent,name:ad_impression_custom_4,values:{0}
LogEvent,name:ad_success,values:{0}
LogEvent,name:RewardedAdRewardEarned,values:{{AdOrigin:wheel}}
LogEvent,name:RewardedAdLoadRequested)",
                                            impression));
}

TEST_F(Journals, AJournalThatTheDiskFailsToReadTakesItsLinesOnceItReadsAgainAndTellsItOnce) {
    Start();
    ForgetAll();
    MarketingSDK::AppTracking()->TrackEvent("before", std::nullopt);
    // Brings "before" to the disk while it still works, so that the lines held back later have to
    // be added to a file that already has content.
    Engine::Application::OnStored.Raise();

    const auto disk = std::make_shared<UnreadableFiles>(std::vector{FileOf("appsflyer")});
    Engine::FileSystem::SetDriver(disk);
    for (const char* name : {"during", "still during"}) {
        MarketingSDK::AppTracking()->TrackEvent(name, std::nullopt);
        // Each raise is a new attempt to store, and with the file unreadable the line has to stay
        // in memory and not replace what the file holds.
        Engine::Application::OnStored.Raise();
    }
    EXPECT_GE(disk->Failures(), 2) << "each store tries the read again";
    Engine::FileSystem::SetDriver(nullptr);
    MarketingSDK::AppTracking()->TrackEvent("after", std::nullopt);

    // Take raises the event once more, now with a working disk, and the waiting lines follow the
    // stored one in the order of their calls.
    EXPECT_EQ(Take("appsflyer"), R"(
sendEvent,name:before,values:{af_quantity:1}
sendEvent,name:during,values:{af_quantity:1}
sendEvent,name:still during,values:{af_quantity:1}
sendEvent,name:after,values:{af_quantity:1})");
    // Two stores failed, yet the log tells of it once, so a lasting fault does not flood it.
    EXPECT_EQ(std::ranges::count_if(LogLines(),
                                    [](const std::string& line) {
                                        return line.find("A service journal cannot be written") != std::string::npos;
                                    }),
              1);
}

TEST_F(Journals, AMissingInterstitialIsAMissedOpportunity) {
    // Without a fill no interstitial is ready, so the show fails at once. The same failure is
    // NotReady for Facebook and NoFill for GameAnalytics, and the missed opportunity is an event
    // apart from it.
    Configure("services.json", R"({"ironSource": {"interstitial": {"fill": false}}})");
    Start();
    ForgetAll();
    MarketingSDK::Ads()->ShowInterstitial();

    EXPECT_EQ(Take("appsflyer"), "\nsendEvent,name:qv_inter_miss_opp,values:{af_quantity:1}");
    EXPECT_EQ(Take("facebook"), R"(
LogAppEvent,name:InterstitialMissedOpportunity
LogAppEvent,name:InterstitialAdShowFailed,values:{AdFailReason:NotReady})");
    EXPECT_EQ(Take("gameanalytics"), R"(
NewAdEvent,action:Undefined,adType:Interstitial,sdkName:IronSource,placement:interstitial
NewDesignEvent,eventId:InterstitialMissedOpportunity
NewAdEvent,action:FailedShow,adType:Interstitial,sdkName:IronSource,placement:interstitial,noAdReason:NoFill)");
}

TEST_F(Journals, AnEmptyListIsSentAsOneWhileNoListIsNot) {
    Start();
    ForgetAll();
    MarketingSDK::AppTracking()->TrackEvent("counted", std::nullopt);
    // An empty map means no values at all, and the line ends after the name. With nullopt the
    // quantity of 1 is filled in instead.
    MarketingSDK::AppTracking()->TrackEvent("bare", Sdk::StringMap());
    EXPECT_EQ(Take("appsflyer"), "\nsendEvent,name:counted,values:{af_quantity:1}\nsendEvent,name:bare");

    Sdk::Analytics::AnalyticsManager& analytics = *MarketingSDK::Analytics();
    // Without a time and parameters GameAnalytics gets a progression alone. The next call passes
    // both, and even an empty list of parameters brings the design event. Skip has no counterpart
    // there and becomes Undefined.
    analytics.LogLevelEvent(12, "L12", Sdk::Analytics::LevelStatus::Skip);
    analytics.LogLevelEvent(3, "L3", Sdk::Analytics::LevelStatus::Success, 10.5F, Sdk::Parameters());
    EXPECT_EQ(Take("gameanalytics"), R"(
NewProgressionEvent,status:Undefined,progression:12
NewProgressionEvent,status:Complete,progression:3
NewDesignEvent,eventId:LevelEvent:3:L3:Complete:10.5)");
}

TEST_F(Journals, HoldNoKeyAndNoUserId) {
    Start();
    for (const std::string& name : JournalNames) {
        // The journals are not emptied after the start, so the start-up calls are what is
        // searched. Requiring some text keeps a silent journal from passing unnoticed.
        EXPECT_THAT(Take(name), AllOf(Not(IsEmpty()), Not(HasSubstr("placeholder-key")),
                                      Not(HasSubstr(Sdk::Utilities::UserUtils::UserId()))))
            << name;
    }
}

TEST_F(Journals, ARefusalSilencesEveryServiceWhileItStartsAndOnLaterLaunches) {
    // Makes calls that would normally leave lines in the journals, then expects nothing in any of
    // the four.
    const auto expectSilence = [this] {
        MarketingSDK::Analytics()->LogGenericEvent("Private");
        MarketingSDK::Ads()->ShowInterstitial();
        CloseAdAfter(0.1);
        for (const std::string& name : JournalNames) {
            EXPECT_EQ(Take(name), "") << name;
        }
    };

    // The refusal falls on each frame of the services' start-up in turn.
    for (int frames = 1; frames <= 8; ++frames) {
        SCOPED_TRACE(frames);
        Wake();
        RunFrames(frames);
        RefuseConsent();
        // Lines written before the refusal are allowed and are dropped here. What matters is that
        // services still starting up add nothing while loading finishes.
        ForgetAll();
        FinishLoading();
        expectSilence();
        Quit();

        // The refusal is not repeated, so this launch has to know it from what was stored.
        Start();
        expectSilence();
        // Consent is given back, as the next round would otherwise begin with the stored refusal
        // and would not test a refusal during start-up.
        MarketingSDK::DataCollectionManager()->SetConsentStatus(Sdk::DataCollection::ConsentStatus::Accepted);
        Quit();
    }
}

TEST_F(Journals, AFullJournalKeepsItsNewestWholeLinesAcrossLaunchesAndAnOversizedOneBeginsAnew) {
    // The number runs on across the three launches to 600, with more than 1000 bytes in each line,
    // so the file would pass 600000 bytes if nothing were dropped.
    for (int launch = 0, number = 0; launch < 3; ++launch) {
        Adapters::Journal journal("full");
        journal.SetCollecting(true);
        for (int line = 0; line < 200; ++line) {
            journal.Write("Event", {{"number", ++number}, {"filling", std::string(1000, 'x')}});
            // Writes out after each line, so that the size is checked at every step and not just
            // at the end of a launch.
            journal.Flush();
            ASSERT_LE(std::filesystem::file_size(FileOf("full")), Adapters::Journal::MaxBytes);
        }
    }

    // The file begins with the start of a line, so old lines are dropped whole and none is cut in
    // the middle.
    EXPECT_THAT(Engine::FileSystem::Read(FileOf("full")).value(), StartsWith("{\"time\":"));
    EXPECT_FALSE(Engine::FileSystem::Exists(Engine::FileSystem::LastGoodCopy(FileOf("full"))));
    EXPECT_THAT(Take("full"), AllOf(HasSubstr("number:500,"), HasSubstr("number:600,")));

    // One larger than any stored file, which only a hand could make, is never read: it begins anew.
    Engine::FileSystem::Replace(FileOf("full"), "");
    // The file has to exist before it can be resized, hence the empty one written first. Growing
    // it fills it with zero bytes, one more than the largest file allowed.
    std::filesystem::resize_file(FileOf("full"), Engine::GuardedFile::LargestFile + 1);
    Adapters::Journal journal("full");
    journal.SetCollecting(true);
    journal.Write("Event", {{"number", 1}});
    EXPECT_EQ(Take("full"), "\nEvent,number:1");
    EXPECT_THAT(LogLines(), Contains(HasSubstr("A service journal begins anew")));
}

TEST_F(Journals, MalformedConversionDataKeepsTheOld) {
    using Tovarin::MarketingSDK::Production::AppTracking::Appsflyer::AppsflyerConversionEventHandler;
    // The conversion data is JSON inside a JSON string, so its quotation marks are escaped. The
    // number 12 comes out as the text "12".
    Configure("services.json",
              R"({"appsflyer": {"conversionData": "{\"af_status\": \"Organic\", \"adgroup_id\": 12}"}})");
    Settings().LogLevel = Sdk::LogLevel::Warning;
    Start();

    // The first text is cut off and cannot be parsed; the second is valid JSON but not an object.
    // Both have to leave the earlier data in place.
    for (const char* malformed : {"{\"campaign\": ", "[]"}) {
        Engine::Scene::FindFirst<AppsflyerConversionEventHandler>()->onConversionDataSuccess(malformed);
    }

    const auto data = MarketingSDK::AppTracking()->AppTrackingConversionData().value();
    EXPECT_TRUE(data.IsOrganic);
    EXPECT_EQ(data.AdName, "12");
    EXPECT_EQ(data.NetworkName, "");
    EXPECT_EQ(data.Id, MarketingSDK::AppTracking()->AppTrackingUserId());
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Appsflyer conversion data error")).Times(2));
}

TEST_F(Journals, FacebookThatHasStartedAlreadyStillServesItsCallersOnce) {
    Wake();
    // Starts the service behind the SDK's back, before loading finishes, so that the platform
    // finds it running and still has to count as initialized.
    services.facebook->Init([] {});
    FinishLoading();
    EXPECT_TRUE(MarketingSDK::Analytics()->GetAnalyticsPlatform(AnalyticPlatform::Facebook)->IsInitialized());

    int calls = 0;
    FacebookSDKController::Initialize(true, [&] { ++calls; });
    // Adding 10 instead of 1 tells the callbacks apart: 11 means that both ran once, while 12 or
    // 21 would show one that ran twice.
    FacebookSDKController::Initialize(true, [&] { calls += 10; });
    RunFrames(3);
    EXPECT_EQ(calls, 11);
}

TEST_F(Journals, AServiceWithoutItsKeyStaysOff) {
    Sdk::SDKConfigs& keys = Settings().SDKConfigs;
    // The keys have to be emptied before the start, which is when the services decide whether to
    // run.
    keys.AppsflyerDevKey = keys.FacebookClientToken = keys.GameAnalyticsAndroidSecretKey = "";
    keys.IronSourceAndroidAppId = "";
    Start();
    MarketingSDK::Analytics()->LogGenericEvent("Anything");

    EXPECT_EQ(Take("appsflyer") + Take("facebook") + Take("gameanalytics"), "");
    EXPECT_FALSE(MarketingSDK::Ads()->IsInitialized());
    // Of the services left without a key, just the ad service reports an error; the others stay
    // off without one.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("App Key not set")));

    // Builds a matcher that looks at the description alone, so the other fields of a message are
    // free to change.
    const auto says = [](const char* text) { return Field(&Sdk::IntegrationCheckMessage::description, text); };
    EXPECT_THAT(Sdk::IntegrationChecker::GetIntegrationMessages(),
                ElementsAre(says("GameAnalytics Android Secret Key can not be empty."),
                            says("Resources/GameAnalytics/Settings - Android Secret Key can not be empty.")));
}

} // namespace
} // namespace Testing
