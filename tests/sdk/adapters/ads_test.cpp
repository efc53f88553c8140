#include "engine/platform/crypto.h"
#include "engine/platform/device_info.h"
#include "sdk/adapters/adapters_test.h"
#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/ironsource/ironsource_sdk.h"
#include "sdk/core/utilities/user_utils.h"
#include "support/loopback_server.h"

namespace Testing {
namespace {

using namespace testing;
using Tovarin::MarketingSDK::Ad::Ironsource::ImpressionData;

class Mediation : public AdaptersTest {
protected:
    // Appends one entry per callback, so the length of the vector tells how many ads have called
    // back and its order which ad each result belongs to.
    void ShowRewarded() {
        MarketingSDK::Ads()->ShowRewarded([this](bool watched) { rewards.push_back(watched); });
    }

    // Has to run before Start for the endpoint to be in place. The secret "salt" returns in the
    // token expected by the impression test.
    void ReportTo(const LoopbackServer& server) {
        Configure("endpoints.json", fmt::format(R"({{"impressionUrl": "{}", "impressionTokenSecret": "salt"}})",
                                                server.Url("/impression")));
    }

    // Requests finish on real sockets, so this waits in real time. A failed ASSERT leaves this
    // helper only; the calling test goes on.
    void AwaitAnswers() {
        ASSERT_TRUE(RunUntilInRealTime([] { return Engine::Http::PendingCount() == 0; }));
    }

    std::vector<bool> rewards;
};

// Values outside the range are moved to its nearest end: -1 becomes 0, 1e308 becomes 1000 and 1e30
// seconds become 3600. The 0.5 is within range and stays. Each of the three corrected keys is
// logged once.
TEST_F(Mediation, TheStandInsNumbersAreHeldToWhatAnAdCanBe) {
    Configure("services.json", R"({"ironSource": {"banner": {"revenue": -1}, "interstitial": {"revenue": 1e308},
        "rewarded": {"revenue": 0.5}, "rewardSeconds": 1e30}})");
    const Tovarin::MarketingSDK::Adapters::ServicesConfig config =
        Tovarin::MarketingSDK::Adapters::ServicesConfig::Load();

    EXPECT_EQ(config.ironSource.banner.revenue, 0.0);
    EXPECT_EQ(config.ironSource.interstitial.revenue, 1000.0);
    EXPECT_EQ(config.ironSource.rewarded.revenue, 0.5);
    EXPECT_EQ(config.ironSource.rewardSeconds, 3600.0F);
    for (const char* key :
         {"ironSource.banner.revenue", "ironSource.interstitial.revenue", "ironSource.rewardSeconds"}) {
        EXPECT_THAT(LogLines(), Contains(HasSubstr(fmt::format("\"{}\" = ", key))).Times(1)) << key;
    }
}

TEST_F(Mediation, ARewardThatComesAfterTheCloseDoesNotPayForTheNextAd) {
    Start();
    ShowRewarded();
    CloseAdAfter(1);
    // Arrives when the first ad is already closed. If the reward were kept, the second ad, closed
    // after one second of three, would wrongly report true; only the third, open for 3.1 seconds,
    // may pay.
    services.mediation->OnRewardedVideoAdRewarded.Raise("late");

    ShowRewarded();
    CloseAdAfter(1);
    ShowRewarded();
    CloseAdAfter(3.1);
    EXPECT_THAT(rewards, ElementsAre(false, false, true));
}

/// What the player does with the placeholder rewarded ad once it is up.
enum class Act {
    HalfBar,    // runs 1.5 of its 3 seconds
    FullBar,    // runs to the frame whose drawing first shows the bar full
    NextFrame,  // runs one frame
    Seconds,    // runs half a second
    Background, // half a minute away, minimised
    PressClose, // the finger goes down on the close button
    LiftClose,  // and comes up on it: a click
    SlideOff,   // or comes up elsewhere
    TapClose,
    TapClaim,
};

struct Watch {
    const char* name;
    std::vector<Act> acts;
    bool pays;
};

void PrintTo(const Watch& watch, std::ostream* out) {
    *out << watch.name;
}

class RewardedWatch : public Mediation, public WithParamInterface<Watch> {
protected:
    // Looks the ad up again for each act, so an act that closes it has to come last in a list: a
    // further one would find no countdown to work on.
    void Do(Act act) {
        const auto countdown = Engine::Scene::FindFirst<Sdk::UI::RewardCountdown>();
        Engine::Button& close = *countdown->ad->closeButton;
        switch (act) {
        case Act::HalfBar: RunSeconds(1.5); break;
        // Stops at the first frame in which the bar's value is full. That is one frame earlier
        // than the player can react to it, which is why Act::NextFrame exists as a separate step.
        case Act::FullBar: ASSERT_TRUE(RunUntil([&] { return countdown->progress->Value() >= 1.0F; })); break;
        case Act::NextFrame: RunFrames(1); break;
        case Act::Seconds: RunSeconds(0.5); break;
        case Act::Background:
            // The thirty seconds pass while the app is paused and must not fill the bar: an ad
            // left at 1.5 seconds is still half way afterwards.
            App().SetPaused(true);
            RunSeconds(30);
            App().SetPaused(false);
            break;
        case Act::PressClose: close.OnPointerDown({}); break;
        case Act::LiftClose:
            // A click is delivered after the release, so both events are sent in that order.
            // SlideOff sends the release alone.
            close.OnPointerUp({});
            close.OnPointerClick({});
            break;
        case Act::SlideOff: close.OnPointerUp({}); break;
        case Act::TapClose: close.OnPointerClick({}); break;
        case Act::TapClaim: countdown->ad->claimButton->OnPointerClick({}); break;
        }
    }
};

TEST_P(RewardedWatch, PaysOnlyForAFullBarSeenBeforeTheClose) {
    Start();
    ShowRewarded();
    for (const Act act : GetParam().acts) {
        Do(act);
    }
    RunFrames(3);
    EXPECT_EQ(Engine::Time::Scale(), 1.0F) << "the ad is closed";

    // Nothing of this ad may reach the next one, closed half way.
    ShowRewarded();
    // Half the time is too short for a reward, so the second entry has to be false. A true here
    // would mean that the full bar or the held press of the first ad had leaked into this one.
    CloseAdAfter(1.5);
    EXPECT_THAT(rewards, ElementsAre(GetParam().pays, false));
}

// The pairs around the full bar differ by a single frame: closing in the frame that fills it does
// not pay, closing one frame later does. A close pressed at half way counts from the press, so
// lifting it after the end still pays nothing. Sliding off gives that press up, and a later claim
// pays.
const Watch Watches[] = {
    {"ClosedHalfWay", {Act::HalfBar, Act::TapClose}, false},
    {"ClaimTappedHalfWay", {Act::HalfBar, Act::TapClaim, Act::Seconds, Act::TapClose}, false},
    {"ClosedAfterTheBackground", {Act::HalfBar, Act::Background, Act::NextFrame, Act::TapClose}, false},
    // The close is handled before the player can have seen the full bar.
    {"ClosedAsTheBarFills", {Act::FullBar, Act::TapClose}, false},
    {"PressedHalfWayLiftedAfterTheEnd",
     {Act::HalfBar, Act::PressClose, Act::FullBar, Act::Seconds, Act::LiftClose},
     false},
    {"ClosedOnceTheFullBarWasSeen", {Act::FullBar, Act::NextFrame, Act::TapClose}, true},
    {"ClaimedOnceTheFullBarWasSeen", {Act::FullBar, Act::NextFrame, Act::TapClaim}, true},
    {"SlidOffTheCloseAndClaimed",
     {Act::HalfBar, Act::PressClose, Act::FullBar, Act::Seconds, Act::SlideOff, Act::NextFrame, Act::TapClaim},
     true},
};
INSTANTIATE_TEST_SUITE_P(Each, RewardedWatch, ValuesIn(Watches));

TEST_F(Mediation, AFailedRewardedLoadIsTriedAgain) {
    Configure("services.json", R"({"ironSource": {"rewarded": {"fill": false}}})");
    Start();
    int loads = 0;
    // Counted from here on, so loads requested during Start are left out. The retries come after
    // waits of 2 and then 4 seconds, and the run stops at 7, shortly after the second.
    MarketingSDK::Ads()->OnRewardedLoadRequested.Subscribe(MarketingSDK::Instance(), [&](auto&&...) { ++loads; });

    RunSeconds(7);
    EXPECT_EQ(loads, 2) << "after 2 and 6 seconds";
}

TEST_F(Mediation, AFailedShowLeavesNoRewardedAdReady) {
    Configure("services.json", R"({"ironSource": {"rewarded": {"failShow": true}}})");
    Start();
    ShowRewarded();
    // A failed show must still call back, otherwise the game would wait for an answer for good.
    ASSERT_TRUE(RunUntil([this] { return !rewards.empty(); }));

    EXPECT_FALSE(MarketingSDK::Ads()->IsRewardedAvailable());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("rewarded ad showing failed")));
}

TEST_F(Mediation, TwoAdsAtOnceAreShownInTurn) {
    Start();
    int interstitialsEnded = 0;
    ShowRewarded();
    // Requested while the rewarded ad is open, so it has to wait its turn.
    MarketingSDK::Ads()->ShowInterstitial([&] { ++interstitialsEnded; });

    CloseAdAfter(3.1);
    EXPECT_THAT(rewards, ElementsAre(true));
    EXPECT_EQ(interstitialsEnded, 0);
    // The interstitial has taken over within the frames that CloseAdAfter runs, so the game is
    // still stopped although the first ad is gone. The next call closes the interstitial.
    EXPECT_EQ(Engine::Time::Scale(), 0.0F);

    CloseAdAfter(0);
    EXPECT_EQ(interstitialsEnded, 1);
    EXPECT_EQ(Engine::Time::Scale(), 1.0F);
}

TEST_F(Mediation, AnImpressionIsReportedOnceWithItsTwentyKeysEscaped) {
    const LoopbackServer server(LoopbackServer::Answer{});
    ReportTo(server);
    Engine::Calendar::Simulate(Sdk::TimePoint(std::chrono::seconds(1'900'000'000)));
    Engine::DeviceInfo::Current().appIdentifier = "com.example.game";
    Start();

    // Read right before the impression is raised, because the simulated clock may have moved on
    // during Start, and "ts" has to match to the second.
    const std::string now = std::to_string(Engine::Calendar::UnixSeconds());
    // The values carry characters that break a query if left unescaped: &, =, #, %, +, / and a
    // non-ASCII letter. The sum 0.1 + 0.2 is not exactly 0.3 in binary and must still be sent as
    // "0.3"; the empty optional is sent as "0".
    services.mediation->OnImpressionDataReady.Raise(ImpressionData{"a&b=c", "Rewarded_Video", "DE", "B", "big #1",
                                                                   "100%", "Ad + Net", "née", "7", 0.1 + 0.2, "BID",
                                                                   std::nullopt, "x/y+z=="});
    AwaitAnswers();
    // Covers two of the one-minute retry delays, so a report repeated despite its success would be
    // seen.
    RunSeconds(130);

    ASSERT_THAT(server.Requests(), SizeIs(1));
    EXPECT_EQ(server.Requests()[0].path, "/impression");
    const Sdk::StringMap expected = {{"token", Engine::Crypto::ToHex(Engine::Crypto::Sha1("a&b=csalt"))},
                                     {"auction_id", "a&b=c"},
                                     {"ad_unit", "Rewarded_Video"},
                                     {"ad_network", "Ad + Net"},
                                     {"instance_name", "née"},
                                     {"instance_id", "7"},
                                     {"country", "DE"},
                                     {"placement", "100%"},
                                     {"revenue", "0.3"},
                                     {"precision", "BID"},
                                     {"ab", "B"},
                                     {"segment_name", "big #1"},
                                     {"lifetime_revenue", "0"},
                                     {"encrypted_cpm", "x/y+z=="},
                                     {"package_name", "com.example.game"},
                                     {"platform", "editor"},
                                     {"ts", now},
                                     {"user_id", Sdk::Utilities::UserUtils::UserId()},
                                     {"idfa", Sdk::Utilities::UserUtils::ZeroAdvertisingId},
                                     {"idfv", ""}};
    const auto query = server.Requests()[0].query;
    // Checked on the raw list, because turning it into a map would merge a key that was sent
    // twice.
    EXPECT_EQ(query.size(), 20U);
    EXPECT_EQ(Sdk::StringMap(query.begin(), query.end()), expected);
}

TEST_F(Mediation, AReportIsTriedThreeTimesAMinuteApart) {
    const LoopbackServer server(LoopbackServer::Answer{.status = 500});
    ReportTo(server);
    Start();
    MarketingSDK::Ads()->ShowInterstitial();
    RunFrames(1);
    AwaitAnswers();
    // The game is stopped while the ad is open, and these 100 seconds do not bring the retry
    // closer: the first round below still expects one attempt.
    CloseAdAfter(100);

    // Each round looks at 58 seconds, just before a retry is due, and then allows up to 3 more for
    // it to start. The second and third attempts begin at the ends of the first two rounds. The
    // last two rounds show that no fourth follows, which is why the result of that short wait is
    // ignored.
    for (const std::size_t attempts : {1, 2, 3, 3, 3}) {
        RunSeconds(58);
        EXPECT_EQ(Engine::Http::PendingCount(), 0U);
        EXPECT_THAT(server.Requests(), SizeIs(attempts));
        (void)RunUntil([] { return Engine::Http::PendingCount() > 0; }, 3);
        AwaitAnswers();
    }

    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("Error type: ProtocolError")).Times(3));
    // The token is sent in the query, so an error that quoted the full address would put it in the
    // log.
    EXPECT_THAT(errors, Each(Not(HasSubstr(server.Requests()[0].Query("token")))));
}

TEST_F(Mediation, BannersAndUnknownImpressionsAreNotReported) {
    const LoopbackServer server(LoopbackServer::Answer{});
    ReportTo(server);
    Start();

    services.mediation->OnImpressionDataReady.Raise(ImpressionData{.adUnit = "Banner"});
    services.mediation->OnImpressionDataReady.Raise(ImpressionData{.adUnit = "offerwall"});
    services.mediation->OnImpressionDataReady.Raise(std::nullopt);

    EXPECT_EQ(Engine::Http::PendingCount(), 0U);
    // The banner impression is counted although it is not reported. The unknown unit leaves two
    // errors and the empty impression one, in the order they were raised.
    EXPECT_EQ(Sdk::Ads::AdManager::BannerCount(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AdUnit type : offerwall"), HasSubstr("AdUnit type : offerwall"),
                                          HasSubstr("impression data is null")));
}

// One row per fault. The defaults describe a fault that the ads survive, so a row spells out the
// last two fields only where rewards or the ad quality service are lost as well.
struct Outage {
    const char* name;
    const char* services;
    /// Part of an error that must be logged; with none, no error may be.
    const char* error = nullptr;
    bool pays = true;
    bool adQualityStarts = true;
};

void PrintTo(const Outage& outage, std::ostream* out) {
    *out << outage.name;
}

class ServiceOutage : public Mediation, public WithParamInterface<Outage> {};

TEST_P(ServiceOutage, LoadingEndsAndEveryAdCallsBackOnce) {
    Configure("services.json", GetParam().services);
    Wake();
    int fetchReports = 0;
    // Subscribed between Wake and FinishLoading, since no frame has run yet and the fetch report
    // cannot have been missed.
    MarketingSDK::RemoteConfig()->OnRemoteFetched.Subscribe(MarketingSDK::Instance(), [&](auto...) { ++fetchReports; });
    FinishLoading();

    int interstitialsEnded = 0;
    // The second round shows that the first left nothing stuck. CloseAdAfter copes with no ad
    // being open, as when there is no fill, so the same steps serve every row.
    for (int round = 0; round < 2; ++round) {
        MarketingSDK::Ads()->ShowInterstitial([&] { ++interstitialsEnded; });
        CloseAdAfter(0.1);
        ShowRewarded();
        CloseAdAfter(3.1);
    }
    // Gives late or repeated callbacks time to arrive before the counts are compared.
    RunSeconds(30);

    EXPECT_EQ(fetchReports, 1);
    EXPECT_EQ(MarketingSDK::Ads()->IsAdQualityInitialized(), GetParam().adQualityStarts);
    EXPECT_EQ(interstitialsEnded, 2);
    EXPECT_THAT(rewards, ElementsAre(GetParam().pays, GetParam().pays));
    EXPECT_EQ(Engine::Time::Scale(), 1.0F);
    if (GetParam().error != nullptr) {
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(GetParam().error)));
    }
}

// The first row switches no fault on and is the control. A rewarded fault costs the reward,
// whereas an interstitial that fails to show leaves rewards intact, and its own callback is still
// expected in both rounds.
const Outage Outages[] = {
    {"None", "{}"},
    {"MediationStart", R"({"ironSource": {"failStart": true}})", nullptr, false},
    {"AdQuality", R"({"ironSource": {"failAdQualityStart": true}})", "AdQuality, initialize failed", true, false},
    {"NoFill", R"({"ironSource": {"interstitial": {"fill": false}, "rewarded": {"fill": false}}})", nullptr, false},
    {"InterstitialShow", R"({"ironSource": {"interstitial": {"failShow": true}}})", "interstitial ad show failed"},
    {"RewardedShow", R"({"ironSource": {"rewarded": {"failShow": true}}})", "rewarded ad showing failed", false},
    {"Attribution", R"({"appsflyer": {"failConversion": true}})"},
    {"Facebook", R"({"facebook": {"failStart": true}})", "Facebook Core, failed to initialize SDK."},
    {"GameAnalytics", R"({"gameAnalytics": {"failStart": true}})"},
    {"FirebaseStart", R"({"firebase": {"failStart": true}})", "Could not resolve all Firebase dependencies"},
    {"Installations", R"({"firebase": {"failInstallations": true}})"},
    {"Fetch", R"({"firebase": {"failFetch": true}})", "fetch failed for unknown reason"},
    {"Throttled", R"({"firebase": {"throttleFetch": true}})", "fetch throttled until"},
    {"Activation", R"({"firebase": {"failActivation": true}})", "activation failed"},
    {"Messaging", R"({"firebase": {"failMessaging": true}})"},
    {"Permission", R"({"notifications": {"denyPermission": true}})"},
};
INSTANTIATE_TEST_SUITE_P(Each, ServiceOutage, ValuesIn(Outages));

} // namespace
} // namespace Testing
