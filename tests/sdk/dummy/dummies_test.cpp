/*
 * Runs the SDK with only its dummy platforms and checks that callers still get their answers. The
 * same list of requests is made right after launch and again after start-up, and both rounds must
 * give the same results. Later steps check that permission, rating and remote configuration
 * requests come to an end. The second test uses the app group platform directly, on top of the
 * stored settings.
 */
#include "engine/platform/stored_settings.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/audio_ads/audio_ad_manager.h"
#include "sdk/core/authentication/authentications_manager.h"
#include "sdk/core/backend_service/backend_service_manager.h"
#include "sdk/core/help_desk/help_desk_manager.h"
#include "sdk/core/native/native_controller.h"
#include "sdk/core/native_ads/native_ad_manager.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/social_group/social_group_manager.h"
#include "sdk/core/ventrix/ventrix_manager.h"
#include "sdk/dummy/dummy_app_group_platform.h"
#include "sdk/support/sdk_test.h"

namespace Testing {
namespace {

using Sdk::MarketingSDK;
using testing::ElementsAre;
using Dummies = SdkTest;

/// Makes one request of every kind that has a callback, and gives what the callbacks said, in order.
std::vector<bool> RequestEverything() {
    std::vector<bool> answers;
    // The callbacks write to a local list, so they have to run before this function returns. One
    // that is not called by then makes the list shorter than expected.
    const auto note = [&](bool success, const auto&...) { answers.push_back(success); };

    // This callback carries no result, so being called at all counts as true.
    MarketingSDK::Ads()->ShowInterstitial([&] { note(true); });
    MarketingSDK::Ads()->ShowRewarded(note);
    MarketingSDK::AudioAds()->RequestAndPlayRewardedAd(Sdk::AudioAds::AudioAdBannerSize::Medium, note);
    MarketingSDK::AudioAds()->RequestAndPlaySkippableAd(Sdk::AudioAds::AudioAdBannerSize::Medium, note);
    MarketingSDK::SocialGroupManager()->CreateGroup(note);
    MarketingSDK::SocialGroupManager()->SendTextGroupMessage("hello", note);
    MarketingSDK::BackendServiceManager()->GetEventData("event", note);
    MarketingSDK::BackendServiceManager()->SendMutation<int>("mutation", note);
    MarketingSDK::BackendServiceManager()->ForceInitialize(note);
    return answers;
}

TEST_F(Dummies, EveryCallCompletesBeforeAndAfterStartUp) {
    // The two ads answer true. The two audio ads, two group calls and three backend calls answer
    // false. The matcher also checks that there are exactly nine answers.
    const auto adsPayAndTheRestRefuses = ElementsAre(true, true, false, false, false, false, false, false, false);
    Launch();
    EXPECT_THAT(RequestEverything(), adsPayAndTheRestRefuses);

    Settings().DiscardInterstitialCooldown = true;
    FinishStartUp();
    EXPECT_THAT(RequestEverything(), adsPayAndTheRestRefuses);

    // Counted before the requests below, so that a routine they leave running shows as a
    // difference three frames later.
    const int idleRoutines = Engine::Routines::Count();
    bool isPermissionAnswered = false;
    MarketingSDK::NotificationManager()->OnPermissionChanged.Subscribe(MarketingSDK::Instance(),
                                                                       [&](auto) { isPermissionAnswered = true; });
    MarketingSDK::NotificationManager()->RequestPermission();
    MarketingSDK::Native()->ShowRateUsPopup();
    RunFrames(3);
    EXPECT_TRUE(isPermissionAnswered);
    EXPECT_EQ(Engine::Routines::Count(), idleRoutines);
    // The limit is simulated time, counted in frames, so a slow machine does not change the
    // outcome.
    EXPECT_TRUE(RunUntil([] { return MarketingSDK::RemoteConfig()->IsRemoteFetched(); }, 2.1));

    EXPECT_TRUE(MarketingSDK::Ads()->IsDummy() && MarketingSDK::AudioAds()->IsDummy() &&
                MarketingSDK::NativeAds()->IsDummy() && MarketingSDK::HelpDesk()->IsDummy() &&
                MarketingSDK::Ventrix()->IsDummy());
    EXPECT_EQ(MarketingSDK::AppTracking()->PlatformId(), "Dummy");
    EXPECT_EQ(MarketingSDK::Analytics()->GetPlatformID(0), "Dummy");
    EXPECT_EQ(MarketingSDK::Authentication()->GetPlatformID(0), "Dummy");
    EXPECT_EQ(MarketingSDK::NotificationManager()->SendNotification("title", "body", 3600.0), -1);
}

TEST_F(Dummies, TheAppGroupKeepsItsKeysInOneSetting) {
    Tovarin::MarketingSDK::Dummy::AppGroup::DummyAppGroupPlatform group(Settings());
    // Written past the group into the same store, to show that the group neither reads nor removes
    // keys it did not set.
    Engine::StoredSettings::SetString("foreign", "not shared");
    group.SetValue("a", "1");
    group.SetValue("b", "2");
    group.SetValue("a", "3");
    // The list grows from ",a" to ",a,b". Setting "a" again changes its value but does not list it
    // twice.
    EXPECT_EQ(Engine::StoredSettings::GetString("DummyAppGroupPlatformKeyHolder"), ",a,b");
    EXPECT_EQ(group.GetValue("a"), "3");
    EXPECT_EQ(group.GetValue("foreign"), std::nullopt);

    group.Remove("a");
    // What is left is ",b", and the part before the comma is read as an empty key.
    EXPECT_THAT(group.GetKeys(), ElementsAre("", "b"));
    group.RemoveAll();
    // `RemoveAll` deletes the settings of the listed keys, not just the list.
    EXPECT_FALSE(Engine::StoredSettings::HasKey("b"));
    EXPECT_TRUE(Engine::StoredSettings::HasKey("foreign"));
}

} // namespace
} // namespace Testing
