/*
 * Launches the SDK with the game's registered views and works them by simulated taps: the consent
 * panel, placeholder and mediated ads, the toast and the admin panel. Tests put endpoints,
 * settings and modules in place first and launch afterwards, so start-up already runs under them.
 * Region answers come from a loopback server and are awaited in real time, while pop-ins and
 * countdowns are stepped in simulated seconds. Relaunching on the same stored settings shows what
 * was remembered. The gallery tests at the end walk through the views with offscreen drawing and
 * save screenshots.
 */
#include "app/register_sdk.h"
#include "engine/assets/localization.h"
#include "engine/platform/desktop.h"
#include "engine/platform/device_info.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/ui/admin_panel.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/info_dialog_panel.h"
#include "sdk/core/ui/privacy_policy_panel.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/support/scripted_platforms.h"
#include "sdk/support/sdk_test.h"
#include "support/loopback_server.h"

namespace Testing {
namespace {

using Sdk::MarketingSDK;
using Sdk::DataCollection::ConsentStatus;
using Sdk::UI::PrivacyPolicyPanel;
using testing::ElementsAre;

const LoopbackServer::Answer InsideTheArea{.body = R"({"gdpr_applies": true, "country_code": "DE"})"};
const LoopbackServer::Answer OutsideTheArea{.body = R"({"gdpr_applies": false, "country_code": "US"})"};

/// The SDK with the game's own views, which are worked by touch.
class SdkViews : public SdkTest {
protected:
    // Run before a tap or a screenshot so that the view has finished opening. It also counts
    // towards an ad's countdown, which the timings in the mediated tests take into account.
    static constexpr double PopInSeconds = 0.6;

    explicit SdkViews(Drawing drawing = Drawing::Off) : SdkTest(drawing) {
        Engine::DeviceInfo::Current().appName = "Jestrum";
    }

    // Registration has to come before the launch, so that the SDK finds the game's views when it
    // starts.
    void LaunchWithViews() {
        Jestrum::RegisterSdk();
        Launch();
    }

    void SelectMediation() {
        SelectModule(Sdk::ModuleType::Ad, "com.tovarin.marketingsdk.ironsourcemodule", "IronSource");
    }

    // Doubled braces are fmt's escape for literal ones, so the result is a JSON object with a
    // single consentUrl. Call it before launching, because the region is asked for during
    // start-up.
    void AskRegionOf(const LoopbackServer& server) {
        Configure("endpoints.json", fmt::format(R"({{"consentUrl": "{}"}})", server.Url("/gdpr")));
    }

    static Sdk::DataCollection::DataCollectionManager& Consent() { return *MarketingSDK::DataCollectionManager(); }

    template <class View>
    static Engine::Ref<View> Shown() {
        return Engine::Scene::FindFirst<View>();
    }

    // The region answer travels over a real socket, so simulated frames alone would not bring it.
    // A timeout is recorded as a failure but does not stop the test; the returned reference is
    // then null.
    Engine::Ref<PrivacyPolicyPanel> AwaitPanel() {
        EXPECT_TRUE(RunUntilInRealTime([] { return static_cast<bool>(Shown<PrivacyPolicyPanel>()); }));
        return Shown<PrivacyPolicyPanel>();
    }

    // The rectangle is read after the wait, because a button that is still popping in could be
    // somewhere else. The frame after the tap lets its effect take place before the caller checks
    // it.
    void Press(const Engine::Ref<Engine::Button>& button) {
        RunSeconds(PopInSeconds);
        Tap(Engine::RectOf(*button)->ScreenRect().Center());
        RunFrames(1);
    }
};

struct Answering {
    const char* name;
    Sdk::ConsentRequirement requirement;
    // A pointer to member, because no panel exists yet when the parameters are built. The test
    // applies it to the live panel once that is on screen.
    Engine::Ref<Engine::Button> PrivacyPolicyPanel::*button;
    bool accepts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Answering& answering, std::ostream* out) {
    *out << answering.name;
}

class ConsentInsideTheArea : public SdkViews, public testing::WithParamInterface<Answering> {};

TEST_P(ConsentInsideTheArea, TheAnswerEndsTheCheckAndIsRemembered) {
    const bool accepts = GetParam().accepts;
    const LoopbackServer server(InsideTheArea);
    AskRegionOf(server);
    Settings().ConsentRequirement = GetParam().requirement;
    const auto analytics = Install<RecordingAnalytics>(Sdk::ModuleType::Analytic, "analytics");
    LaunchWithViews();

    const Engine::Ref<PrivacyPolicyPanel> panel = AwaitPanel();
    // The panel can be up before the region is known, so the answer is awaited on its own. The
    // five seconds that follow show that time alone neither ends the check nor starts analytics.
    ASSERT_TRUE(RunUntilInRealTime([] { return Consent().GDPRApplies(); }));
    RunSeconds(5);
    EXPECT_FALSE(Consent().IsConsentCheckFinished());
    EXPECT_TRUE((*analytics)->TakeCalls().empty()) << "analytics must not start before the answer";

    Press((*panel).*GetParam().button);
    // The reference was taken before the press and turns false once the panel is destroyed, so
    // this checks that very panel.
    EXPECT_FALSE(panel);
    EXPECT_TRUE(Consent().IsConsentCheckFinished());
    EXPECT_THAT((*analytics)->TakeCalls(), ElementsAre(accepts ? "start true" : "start false"));

    Relaunch();
    // Two frames and no wait for the server: the remembered answer has to be enough to finish the
    // check.
    RunFrames(2);
    EXPECT_TRUE(Consent().IsConsentCheckFinished());
    EXPECT_FALSE(Shown<PrivacyPolicyPanel>());
    EXPECT_EQ(Consent().ConsentStatus(), accepts ? ConsentStatus::Accepted : ConsentStatus::Rejected);
    EXPECT_EQ(Consent().IsDataSharable(), accepts);
    // The first launch's query has been answered by now and counts as one received request. A
    // query from the second launch would raise the sum to 2, whether it was still pending or had
    // already arrived.
    EXPECT_EQ(Engine::Http::PendingCount() + server.Requests().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConsentInsideTheArea,
                         testing::Values(Answering{"GdprAccept", Sdk::ConsentRequirement::GDPR,
                                                   &PrivacyPolicyPanel::gdprPanelAcceptButton, true},
                                         Answering{"GdprReject", Sdk::ConsentRequirement::GDPR,
                                                   &PrivacyPolicyPanel::gdprPanelRejectButton, false},
                                         Answering{"PolicyAccept", Sdk::ConsentRequirement::PrivacyPolicy,
                                                   &PrivacyPolicyPanel::privacyPanelAcceptButton, true},
                                         Answering{"PolicyReject", Sdk::ConsentRequirement::PrivacyPolicy,
                                                   &PrivacyPolicyPanel::privacyPanelRejectButton, false}));

TEST_F(SdkViews, OutsideTheAreaNobodyIsAsked) {
    const LoopbackServer server(OutsideTheArea);
    AskRegionOf(server);
    LaunchWithViews();
    std::string country;
    // Asked while start-up is making its own region query, so both callers have to be served by
    // the one request counted at the end.
    Sdk::Utilities::UserUtils::RequestLocationInfo([&](bool, const std::string& code) { country = code; });
    FinishStartUp();
    EXPECT_EQ(country, "US");

    Relaunch();
    FinishStartUp();
    EXPECT_EQ(Consent().ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(server.Requests().size(), 1U) << "callers share one query, and the second launch makes none";
}

TEST_F(SdkViews, AFailedRegionQueryEndsTheCheckAndIsMadeAgainNextLaunch) {
    // One answer per launch: silence, an error status with an otherwise valid body, a body that is
    // not JSON, a missing gdpr_applies, and one that is a string instead of a boolean. The last
    // entry is good and ends the series.
    const std::vector<LoopbackServer::Answer> answers = {
        LoopbackServer::Hang(),
        {.status = 500, .body = OutsideTheArea.body},
        {.body = "<html>garbage"},
        {.body = R"({"country_code": "US"})"},
        {.body = R"({"gdpr_applies": "no", "country_code": "US"})"},
        InsideTheArea,
    };
    std::size_t next = 0;
    // The handler holds references to the list and the counter, so both are declared before the
    // server and outlive it. A query beyond the sixth makes at() throw instead of repeating an
    // answer.
    const LoopbackServer server([&](const LoopbackServer::Request&) { return answers.at(next++); });
    AskRegionOf(server);
    LaunchWithViews();

    // Stops one short of the list: launches 0 to 4 get the five bad answers, and the relaunch at
    // the end of the fifth round receives InsideTheArea, which opens the panel awaited below.
    for (std::size_t launch = 0; launch + 1 < answers.size(); ++launch) {
        SCOPED_TRACE(answers[launch].body);
        FinishStartUp();
        EXPECT_EQ(Consent().ConsentStatus(), ConsentStatus::None);
        // A failure must leave neither key behind, since a stored value would keep the next launch
        // from asking again.
        EXPECT_FALSE(Engine::StoredSettings::HasKey("UserUtils_GDPRApplies"));
        EXPECT_FALSE(Engine::StoredSettings::HasKey("DataCollectionCountryCode"));
        EXPECT_EQ(TakeErrors().size(), 1U);
        Relaunch();
    }
    EXPECT_TRUE(AwaitPanel());
}

TEST_F(SdkViews, ThePlayerCanReadOurPagesAndChangeTheAnswer) {
    std::vector<std::string> opened;
    Engine::Desktop::SetBrowser([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Written before the launch, so start-up finds an answer already given. The accept press
    // further down counts as the same answer.
    Engine::StoredSettings::SetInt("GDPRComplianceResult", 1);
    Engine::StoredSettings::SetInt("GDPRConsentStatus", 2);
    LaunchWithViews();
    FinishStartUp();
    int checkEnds = 0;
    // Subscribed after start-up, so the end of the start-up check is not counted.
    Consent().OnConsentCheckFinished.Subscribe(MarketingSDK::Instance(), [&] { ++checkEnds; });

    Consent().ShowGDPRConsentPanel();
    // The second call must not stack another panel: a single accept press below has to leave none
    // on screen.
    Consent().ShowGDPRConsentPanel();
    Press(Shown<PrivacyPolicyPanel>()->gdprPanelTermsOfUseButton);
    Press(Shown<PrivacyPolicyPanel>()->gdprPanelPrivacyPolicyButton);
    EXPECT_THAT(opened, ElementsAre(testing::EndsWith("/pages/terms.html"), testing::EndsWith("/pages/privacy.html")));
    EXPECT_TRUE(Engine::FileSystem::Exists(Engine::Paths::Content() / Settings().SDKConfigs.TermsOfUseURL));
    EXPECT_TRUE(Engine::FileSystem::Exists(Engine::Paths::Content() / Settings().SDKConfigs.PrivacyPolicyURL));

    Press(Shown<PrivacyPolicyPanel>()->gdprPanelAcceptButton);
    EXPECT_FALSE(Shown<PrivacyPolicyPanel>());
    EXPECT_EQ(checkEnds, 0) << "the same answer changes nothing";

    // This time the answer differs from the stored one, so the event is raised once and the ads
    // learn that data may no longer be shared.
    Consent().ShowGDPRConsentPanel();
    Press(Shown<PrivacyPolicyPanel>()->gdprPanelRejectButton);
    EXPECT_EQ(checkEnds, 1);
    EXPECT_FALSE(MarketingSDK::Ads()->DataSharable());
}

TEST_F(SdkViews, APlaceholderAdStopsTheGameAndPaysOnlyWhenClaimed) {
    using Sdk::UI::DummyRewardedAd;
    Settings().ShowDummyAds = true;
    LaunchWithViews();
    FinishStartUp();

    for (const bool claims : {false, true}) {
        // Empty until the callback runs, so a missing callback fails the comparison below even in
        // the round that expects false.
        std::optional<bool> watched;
        MarketingSDK::Ads()->ShowRewarded([&](bool result) { watched = result; });
        EXPECT_EQ(Engine::Time::Scale(), 0.0F);
        Press(claims ? Shown<DummyRewardedAd>()->claimButton : Shown<DummyRewardedAd>()->closeButton);
        EXPECT_EQ(watched, claims);
        EXPECT_EQ(Engine::Time::Scale(), 1.0F);
        EXPECT_FALSE(Shown<DummyRewardedAd>());
    }
}

// The 0.6 seconds inside Press count towards the three. The first ad stands at 2.1 seconds when
// claim is pressed, which does nothing, and at about 2.7 when it is closed, giving false. The next
// two reach 3.1 before claim and close, and both pay. The last is closed at 0.6 and does not.
TEST_F(SdkViews, AMediatedRewardedAdPaysOnlyAfterThreeSeconds) {
    using Sdk::UI::DummyRewardedAd;
    SelectMediation();
    LaunchWithViews();
    FinishStartUp();

    std::vector<bool> outcomes;
    const auto watch = [&](double seconds) {
        RunFrames(2);
        MarketingSDK::Ads()->ShowRewarded([&](bool watched) { outcomes.push_back(watched); });
        RunSeconds(seconds);
        // The game stands still while the ad is open, so its countdown must not depend on the
        // scaled time.
        EXPECT_EQ(Engine::Time::Scale(), 0.0F);
        return Shown<DummyRewardedAd>();
    };

    const Engine::Ref<DummyRewardedAd> ad = watch(1.5);
    Press(ad->claimButton);
    EXPECT_TRUE(outcomes.empty());
    Press(ad->closeButton);
    Press(watch(2.5)->claimButton);
    Press(watch(2.5)->closeButton);
    Press(watch(0.0)->closeButton);

    EXPECT_THAT(outcomes, ElementsAre(false, true, true, false));
    EXPECT_EQ(Engine::Time::Scale(), 1.0F);
}

TEST_F(SdkViews, AMissingAdIsExplainedByAToastThatFades) {
    const auto ads = Install<ScriptedAds>(Sdk::ModuleType::Ad, "ads");
    LaunchWithViews();
    FinishStartUp();
    const Engine::Ref<Sdk::UI::InfoDialogPanel> toast = Shown<Sdk::UI::InfoDialogPanel>();

    (*ads)->RewardedMissedOpportunity("unit");
    EXPECT_EQ(toast->infoMessageText->GetText(), "No ads available yet");
    // The waits add up: the toast is sampled at 0.2, 1.3, 1.7 and 2.1 seconds after the message,
    // catching it half faded in, fully visible, half faded out and gone.
    for (const auto& [wait, alpha] : {std::pair(0.2, 0.5F), {1.1, 1.0F}, {0.4, 0.5F}, {0.4, 0.0F}}) {
        RunSeconds(wait);
        EXPECT_NEAR(toast->infoMessagePanel->Alpha(), alpha, 0.01F);
    }
}

TEST_F(SdkViews, TheAdminPanelCopiesTheLineThatIsPressed) {
    LaunchWithViews();
    Sdk::UI::AdminPanel& panel = *MarketingSDK::AdminPanel();
    const auto second = panel.AddAdminPanelItemWithLineItem("Version", "5");
    // Index 0 puts this line above the one added before it, hence its greater y below. Pressing
    // the lower line shows that its own value is copied, not that of the topmost.
    const auto first = panel.AddAdminPanelItemWithLineItem("User", "42", 0);
    panel.ShowPanel();

    Press(second->copyButton);
    EXPECT_EQ(Engine::Desktop::Clipboard(), "5");
    EXPECT_GT(first->Object()->Position().y, second->Object()->Position().y);
    Press(panel.closeButton);
    EXPECT_FALSE(Shown<Sdk::UI::AdminPanel>());
}

class SdkGallery : public SdkViews {
protected:
    SdkGallery() : SdkViews(Drawing::Offscreen) {}

    void Shoot(const std::string& name) {
        RunSeconds(PopInSeconds);
        SaveScreenshot("sdk_" + name);
    }
};

TEST_F(SdkGallery, EveryViewDrawsWithoutAnError) {
    Settings().ShowDummyAds = true;
    // The interstitial follows the rewarded ad at once, and a cooldown could hold it back.
    Settings().DiscardInterstitialCooldown = true;
    LaunchWithViews();
    FinishStartUp();

    Consent().ShowGDPRConsentPanel();
    Shoot("consent");
    Press(Shown<PrivacyPolicyPanel>()->gdprPanelAcceptButton);

    MarketingSDK::Ads()->ShowRewarded({});
    Shoot("rewarded");
    Press(Shown<Sdk::UI::DummyRewardedAd>()->closeButton);
    MarketingSDK::Ads()->ShowInterstitial();
    Shoot("interstitial");
    Press(Shown<Sdk::UI::DummyInterstitialAd>()->closeButton);

    MarketingSDK::Ads()->ShowBanner();
    MarketingSDK::ShowInfoDialogPanel("No ads available yet");
    Shoot("toast_and_banner");

    // Together with the wait in Shoot this makes 2.6 seconds, past the 2.1 at which the toast has
    // faded, so it does not cover the admin panel.
    RunSeconds(2);
    for (const char* title : {"User ID", "Installation", "Attribution", "Cohort", "Region", "Session", "Version"}) {
        MarketingSDK::AdminPanel()->AddAdminPanelItemWithLineItem(title, Sdk::Utilities::UserUtils::UserId());
    }
    MarketingSDK::AdminPanel()->ShowPanel();
    Shoot("admin");
    Press(MarketingSDK::AdminPanel()->closeButton);

    // The language changes before the panel is opened, so the panel is built with the German
    // texts.
    Engine::Localization::SetLanguage("de");
    Consent().ShowGDPRConsentPanel();
    Shoot("consent_de");
}

TEST_F(SdkGallery, TheMediatedAdsDrawWithoutAnError) {
    Settings().BannerPosition = Sdk::Ads::AdPlatformBase::BannerPosition::TopCenter;
    SelectMediation();
    LaunchWithViews();
    FinishStartUp();

    MarketingSDK::Ads()->ShowBanner();
    MarketingSDK::ShowInfoDialogPanel("The wheel is ready\nCome and spin it!");
    Shoot("top_banner_and_notification");
    RunSeconds(2);

    MarketingSDK::Ads()->ShowRewarded({});
    // With the wait in Shoot the first picture is taken at 1.6 seconds, before the reward is due,
    // and the second at 3.2, after it.
    RunSeconds(1);
    Shoot("rewarded_running");
    RunSeconds(1);
    Shoot("rewarded_watched");
}

} // namespace
} // namespace Testing
