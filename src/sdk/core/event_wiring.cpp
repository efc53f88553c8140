/*
 * Joins the SDK's managers to each other: what ads, consent, native ads and remote config raise as
 * events is passed on to analytics, and in part to app tracking. The constructor makes the
 * subscriptions, one group per method, and reaches the managers through MarketingSDK, so they must
 * exist before an EventWiring is built. Handlers look their targets up again when an event
 * arrives. Ad counts pass a milestone filter and are sent only after being stored, and loaded
 * remote values are handed to the managers that use them. The one piece of state kept between
 * events is the time of the last reported missed rewarded ad.
 */
#include "sdk/core/event_wiring.h"

#include "engine/application.h"
#include "engine/platform/stored_settings.h"

#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/audio_ads/audio_ad_manager.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/first_session.h"
#include "sdk/core/help_desk/help_desk_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/native_ads/native_ad_manager.h"
#include "sdk/core/notification/notification_manager.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/time_manager.h"

#include <limits>

namespace Tovarin::MarketingSDK::Core {
namespace {

using Analytics::AnalyticsManager;

constexpr double RewardedMissedOpportunityInterval = 5.0;

/// Up to and including `last`, the counts that lie a whole number of steps after `from`.
struct MilestoneRange {
    int last;
    int from;
    int step;
};

constexpr int Unbounded = std::numeric_limits<int>::max();
// Gives 5, 10 and so on to 50, then 70, 90 to 150, then 200, 250 to 500, then 600, 700 and
// onwards.
constexpr MilestoneRange VideoMilestones[] = {{50, 0, 5}, {150, 50, 20}, {500, 150, 50}, {Unbounded, 500, 100}};
// Gives 15, 30 to 150, then 250, 350 to 1050, then 2000, 3000 and onwards. The last range counts
// its steps from 1000 rather than 1050, which keeps its milestones on round thousands.
constexpr MilestoneRange BannerMilestones[] = {{150, 0, 15}, {1050, 150, 100}, {Unbounded, 1000, 1000}};

bool IsMilestone(int count, std::span<const MilestoneRange> ranges, const char* tag) {
    // Finds the first range whose last is not below the count, so 150 still belongs to the range
    // ending there and 151 to the next. The ranges must be sorted by last, and the final one must
    // be Unbounded, or the search could run off the end and the dereference would be invalid.
    const MilestoneRange& range = *std::ranges::lower_bound(ranges, count, {}, &MilestoneRange::last);
    // Zero needs its own test because it is a whole multiple of any step. For videos, 70 falls in
    // the range from 50 with step 20 and passes, as 20 % 20 is 0; 60 leaves 10 and is refused.
    if (count == 0 || (count - range.from) % range.step != 0) {
        return false;
    }

    SDKLog::Info(fmt::format("{}: {}", tag, count), tag);
    return true;
}

// Shared by the impression handlers of banners, interstitials and rewarded ads. Revenue is
// reported from there and not from the shown events, because the impression is what brings the
// AdInfo with the amount.
void ReportRevenue(const std::string& platformId, const Ads::AdInfo& adInfo) {
    MarketingSDK::AppTracking()->TrackAdRevenueEvent(platformId, adInfo.Revenue, adInfo.NetworkName, adInfo.AdUnitID,
                                                     adInfo.Placement, Engine::EnumName(adInfo.AdType));
}

void ReportConversionValue() {
    using Tracking = AppTracking::AppTrackingManager;
    // The event hands over no figures. They are read from the tracking manager's static accessors
    // now, so the properties carry the values current at this call.
    SDKLog::Info(fmt::format("Sending conversion value params as user property to analytics with the value : {}",
                             Tracking::ConversionValueInt()),
                 "AppTrackingManager_OnConversionValueUpdated");

    AnalyticsManager& analytics = *MarketingSDK::Analytics();
    analytics.SetUserProperty("ConversionValue", std::to_string(Tracking::ConversionValueInt()));
    analytics.SetUserProperty("ConversionBannerCount", std::to_string(Tracking::ShownBannerCount()));
    analytics.SetUserProperty("ConversionInterstitialCount", std::to_string(Tracking::ShownInterstitialCount()));
    analytics.SetUserProperty("ConversionRewardedCount", std::to_string(Tracking::ShownRewardedCount()));
}

void ReportExperiment() {
    const std::string& experiment = MarketingSDKRemoteConfigs::ExperimentID;
    // Runs whenever loading completes, so an unchanged experiment is passed over. The first
    // session is the exception and reports even when the stored ID already matches.
    if (experiment != FirstSession::LastExperimentID() || MarketingSDK::IsFirstSession()) {
        // Told once the disk holds it, so that neither a failed write nor a kill can have it told twice.
        FirstSession::SetLastExperimentID(experiment);
        // The callback takes a copy of the ID, not the reference above, because the remote value
        // may have changed by the time it runs. It is handed over before Store is called, so that
        // it is already waiting when this write is made.
        Engine::Application::SendOnceStored([experiment] {
            // Looked up at the time of sending, which may be later than this method, and skipped
            // if there is no analytics manager by then.
            if (const Engine::Ref<AnalyticsManager> analytics = MarketingSDK::Analytics()) {
                analytics->LogGenericEvent("Experiment_" + experiment);
                analytics->SetUserProperty("ExperimentID", experiment);
            }
        });
        Engine::Application::Store();
    }
}

void ApplyRemoteValues() {
    const auto cooldown = static_cast<float>(MarketingSDKRemoteConfigs::InterstitialCooldown);
    // One remote value sets the pause for both kinds of ads. It is handed over as a number, so a
    // later change of the remote value reaches them through another call of this function.
    MarketingSDK::Ads()->SetInterstitialCooldown(cooldown);
    MarketingSDK::AudioAds()->SetInterstitialCooldown(cooldown);
    ReportExperiment();
    MarketingSDK::NotificationManager()->SetRemoteValues();
    Utilities::TimeManager::Activate();
}

} // namespace

EventWiring::EventWiring() {
    WireConsent();
    MarketingSDK::AppTracking()->OnConversionValueUpdated.Subscribe(&ReportConversionValue);

    // What a dummy shows is no real ad, and is kept out of the funnel.
    if (!MarketingSDK::Ads()->IsDummy()) {
        WireBanners();
        WireInterstitials();
        WireRewarded();
    }
    // Stands outside the dummy test, so the count and impression-success handlers are subscribed
    // whichever platform is in use.
    WireAdTotals();
    if (!MarketingSDK::NativeAds()->IsDummy()) {
        WireNativeAds();
    }

    WireRemoteConfig();
    WireHelpDesk();
}

// Serves interstitials and rewarded ads, each with its own count. The function's name goes along
// as the log tag.
bool EventWiring::CanSendVideoCount(int count) {
    return IsMilestone(count, VideoMilestones, __func__);
}

// Banners are shown far more often to reach a milestone than videos: the first is 15 instead of 5,
// and past 1050 they come 1000 apart instead of 100.
bool EventWiring::CanSendBannerCount(int count) {
    return IsMilestone(count, BannerMilestones, __func__);
}

void EventWiring::WireBanners() {
    Ads::AdManager& ads = *MarketingSDK::Ads();
    // Where analytics takes the event's arguments as they are, its method is subscribed directly.
    // A lambda stands in where arguments are dropped or a second manager has to be told.
    ads.OnBannerLoadRequested.Subscribe(MarketingSDK::Analytics(), &AnalyticsManager::LogBannerAdLoadRequestedEvent);
    ads.OnBannerLoaded.Subscribe(MarketingSDK::Analytics(), &AnalyticsManager::LogBannerAdLoadedEvent);
    ads.OnBannerShowed.Subscribe(this,
                                 [](const std::string& platformId, const std::string& adUnit, const std::string&) {
                                     // Showing a banner feeds both managers: app tracking counts
                                     // the impression, while analytics records the platform and ad
                                     // unit.
                                     MarketingSDK::AppTracking()->TrackBannerImpressionEvent();
                                     MarketingSDK::Analytics()->LogBannerAdShownEvent(platformId, adUnit);
                                 });
    ads.OnBannerClicked.Subscribe(this,
                                  [](const std::string& platformId, const std::string& adUnit, const std::string&) {
                                      MarketingSDK::Analytics()->LogBannerAdClickedEvent(platformId, adUnit);
                                  });
    ads.OnBannerImpression.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                              const std::string& gameScreen, const Ads::AdInfo& adInfo) {
        MarketingSDK::Analytics()->LogBannerAdImpressionEvent(platformId, adUnit, gameScreen, adInfo);
        // Passed on separately from the analytics event, because revenue goes to app tracking.
        ReportRevenue(platformId, adInfo);
    });
}

void EventWiring::WireInterstitials() {
    Ads::AdManager& ads = *MarketingSDK::Ads();
    ads.OnInterstitialLoadRequested.Subscribe(MarketingSDK::Analytics(),
                                              &AnalyticsManager::LogInterstitialAdLoadRequestedEvent);
    ads.OnInterstitialLoaded.Subscribe(MarketingSDK::Analytics(), &AnalyticsManager::LogInterstitialAdLoadedEvent);
    // The trailing parameter pack takes in whatever else the event carries, so the handler names
    // only the two arguments it uses.
    ads.OnInterstitialShowed.Subscribe(this,
                                       [](const std::string& platformId, const std::string& adUnit, const auto&...) {
                                           MarketingSDK::AppTracking()->TrackInterstitialImpressionEvent();
                                           MarketingSDK::Analytics()->LogInterstitialAdShownEvent(platformId, adUnit);
                                       });
    ads.OnInterstitialShowFailed.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                                    const std::string& origin, const std::string& gameScreen,
                                                    Ads::AdFailReason reason) {
        // An ad that was not ready is reported twice over, as a missed opportunity and as a failed
        // show. Any other reason gives only the failed show. Unlike for rewarded ads, no interval
        // limits the missed opportunities.
        if (reason == Ads::AdFailReason::NotReady) {
            MarketingSDK::AppTracking()->TrackInterstitialMissedOpportunityEvent();
            MarketingSDK::Analytics()->LogInterstitialMissedOpportunityEvent(platformId, adUnit);
        }
        MarketingSDK::Analytics()->LogInterstitialAdShowFailedEvent(platformId, adUnit, origin, gameScreen, reason);
    });
    ads.OnInterstitialClicked.Subscribe(
        this, [](const std::string& platformId, const std::string& adUnit, const auto&...) {
            MarketingSDK::AppTracking()->TrackInterstitialClickEvent();
            MarketingSDK::Analytics()->LogInterstitialAdClickedEvent(platformId, adUnit);
        });
    ads.OnInterstitialImpression.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                                    const std::string& origin, const std::string& gameScreen,
                                                    const Ads::AdInfo& adInfo) {
        MarketingSDK::Analytics()->LogInterstitialAdImpressionEvent(platformId, adUnit, origin, gameScreen, adInfo);
        ReportRevenue(platformId, adInfo);
    });
}

void EventWiring::WireRewarded() {
    Ads::AdManager& ads = *MarketingSDK::Ads();
    ads.OnRewardedLoadRequested.Subscribe(MarketingSDK::Analytics(),
                                          &AnalyticsManager::LogRewardedAdLoadRequestedEvent);
    ads.OnRewardedLoaded.Subscribe(MarketingSDK::Analytics(), &AnalyticsManager::LogRewardedAdLoadedEvent);
    // A method of this object rather than a free-standing lambda, because it has to remember when
    // a missed opportunity was last reported.
    ads.OnRewardedShowFailed.Subscribe(this, &EventWiring::RewardedShowFailed);
    ads.OnRewardedShowed.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                            const std::string& origin, const std::string&) {
        // App tracking needs only the fact of the impression; analytics also gets the origin, but
        // not the last argument.
        MarketingSDK::AppTracking()->TrackRewardedImpressionEvent();
        MarketingSDK::Analytics()->LogRewardedAdShownEvent(platformId, adUnit, origin);
    });
    ads.OnRewardedRewardEarned.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                                  const std::string& origin, const std::string&) {
        MarketingSDK::Analytics()->LogRewardedAdRewardEarnedEvent(platformId, adUnit, origin);
    });
    ads.OnRewardedImpression.Subscribe(this, [](const std::string& platformId, const std::string& adUnit,
                                                const std::string& origin, const std::string& gameScreen,
                                                const Ads::AdInfo& adInfo) {
        MarketingSDK::Analytics()->LogRewardedAdImpressionEvent(platformId, adUnit, origin, gameScreen, adInfo);
        ReportRevenue(platformId, adInfo);
    });
}

void EventWiring::WireAdTotals() {
    Ads::AdManager& ads = *MarketingSDK::Ads();
    // These go to analytics unfiltered, in contrast to the counts below, which are sent only at
    // milestones.
    ads.OnInterstitialImpressionSuccess.Subscribe(MarketingSDK::Analytics(),
                                                  &AnalyticsManager::LogInterstitialAdImpressionSuccessEvent);
    ads.OnRewardedImpressionSuccess.Subscribe(MarketingSDK::Analytics(),
                                              &AnalyticsManager::LogRewardedAdImpressionSuccessEvent);

    // A count is sent once its stored counter is on the disk: a kill before then loses both, and the next ad counts
    // and sends the same number once.
    ads.OnInterstitialCountIncrease.Subscribe(this, [](int count) {
        // The seventh interstitial sends nothing; the tenth sends "interstitial_count_10".
        if (CanSendVideoCount(count)) {
            // The count is captured by value, since the callback may run after this handler has
            // returned and must send the number that was reached here.
            Engine::Application::SendOnceStored([count] {
                MarketingSDK::AppTracking()->TrackInterstitialCountEvent(count);
                MarketingSDK::Analytics()->LogGenericEvent(fmt::format("interstitial_count_{}", count));
            });
        }
    });
    ads.OnRewardedCountIncrease.Subscribe(this, [](int count) {
        // Uses the same milestones as interstitials, but the two counts are separate, so five of
        // each send one event of each kind rather than one for ten videos.
        if (CanSendVideoCount(count)) {
            Engine::Application::SendOnceStored([count] {
                MarketingSDK::AppTracking()->TrackRewardedCountEvent(count);
                MarketingSDK::Analytics()->LogGenericEvent(fmt::format("rewarded_count_{}", count));
            });
        }
    });
    ads.OnBannerCountIncrease.Subscribe(this, [](int count) {
        // Judged by the banner milestones: 15 sends "banner_count_15", while 20, which would do
        // for a video, sends nothing.
        if (CanSendBannerCount(count)) {
            Engine::Application::SendOnceStored([count] {
                MarketingSDK::AppTracking()->TrackBannerCountEvent(count);
                MarketingSDK::Analytics()->LogGenericEvent(fmt::format("banner_count_{}", count));
            });
        }
    });
}

void EventWiring::WireNativeAds() {
    NativeAds::NativeAdManager& nativeAds = *MarketingSDK::NativeAds();
    nativeAds.OnChannelImpressionEarned.Subscribe(this, [](const std::string& channelName) {
        // The event names only the channel, so the platform's ID is asked for at the moment of
        // reporting. The other native ad handlers do the same.
        MarketingSDK::Analytics()->LogNativeAdImpressionEarned(MarketingSDK::NativeAds()->PlatformID(), channelName);
    });
    nativeAds.OnChannelPlaybackStarted.Subscribe(this, [](const std::string& channelName) {
        MarketingSDK::Analytics()->LogNativeAdPlaybackStarted(MarketingSDK::NativeAds()->PlatformID(), channelName);
    });
    nativeAds.OnReady.Subscribe(
        this, [] { MarketingSDK::Analytics()->LogNativeAdReady(MarketingSDK::NativeAds()->PlatformID()); });
    nativeAds.OnFailed.Subscribe(this, [](const std::string& message) {
        MarketingSDK::Analytics()->LogNativeAdFailed(MarketingSDK::NativeAds()->PlatformID(), message);
    });
}

void EventWiring::WireConsent() {
    DataCollection::DataCollectionManager& consent = *MarketingSDK::DataCollectionManager();
    // Raised for the GDPR panel only; opening the privacy policy panel does not pass through here.
    consent.OnGDPRConsentPanelShown.Subscribe(this, [](DataCollection::GDPRConsentRequirmentReason reason) {
        MarketingSDK::Analytics()->LogGenericEventWithParams("ConsentPanelShown", "ConsentRequirmentReason",
                                                             Engine::EnumName(reason));
    });
    // Unlike the event above, this one comes from both kinds of panel, and also when the player
    // repeats an earlier answer. A refusal sends nothing.
    consent.OnConsentPanelClosed.Subscribe(this, [](bool accepted) {
        if (accepted) {
            MarketingSDK::Analytics()->LogGenericEvent("UserAcceptedConsent");
        }
    });
    consent.OnATTDialogResult.Subscribe(this, [](ATTStatus status) {
        MarketingSDK::Analytics()->LogGenericEventWithParams("ATTDialogResult", "Status", Engine::EnumName(status));
    });
}

void EventWiring::WireRemoteConfig() {
    RemoteConfig::RemoteConfigManager& remoteConfig = *MarketingSDK::RemoteConfig();
    // Subscribed as a plain function without this object, as it uses none of its state.
    remoteConfig.OnLoadingCompleted.Subscribe(&ApplyRemoteValues);
    remoteConfig.OnRemoteFetched.Subscribe(this, [](bool isInLoading, float fetchTime) {
        // The fetch time is the event's value, and whether loading was still under way goes along
        // as a named parameter.
        MarketingSDK::Analytics()->LogGenericEventWithValue("RemoteConfig_Fetched", fetchTime,
                                                            {{"IsInLoading", isInLoading}});
    });
}

void EventWiring::WireHelpDesk() {
    HelpDesk::HelpDeskManager& helpDesk = *MarketingSDK::HelpDesk();
    // Help desk events end in the log and are not sent to analytics. The event's data is left out,
    // so only its name can be read there.
    helpDesk.OnHandleHelpshiftEvent.Subscribe(this, [](const std::string& eventName, const AnyMap&) {
        SDKLog::Info("HelpDesk, handle " + eventName + " event.", "HelpDeskManagerOnHandleHelpshiftEvent");
    });
    helpDesk.OnAuthenticationFailed.Subscribe(this, [](const std::string& reason) {
        SDKLog::Error("HelpDesk, Authentication filed " + reason + ".", "HelpDeskManagerOnAuthenticationFailed");
    });
}

void EventWiring::RewardedShowFailed(const std::string& platformId, const std::string& adUnit,
                                     const std::string& origin, const std::string& gameScreen,
                                     Ads::AdFailReason reason) {
    // Limits only the missed opportunity, not the failure itself. With ads not ready at times 10,
    // 12 and 16, the missed opportunity is reported at 10 and 16, while all three failures reach
    // the event at the end.
    if (reason == Ads::AdFailReason::NotReady && CanTrackRewardedMissedOpportunity()) {
        MarketingSDK::AppTracking()->TrackRewardedMissedOpportunityEvent();
        MarketingSDK::Analytics()->LogRewardedMissedOpportunityEvent(platformId, adUnit, origin);
        // Moved on only when a report is made. If each failure moved it, a player trying again
        // every few moments would keep the interval from ever running out.
        _lastRewardedMissedOpportunityTime = Engine::Time::Now();
    }
    MarketingSDK::Analytics()->LogRewardedAdShowFailedEvent(platformId, adUnit, origin, gameScreen, reason);
}

bool EventWiring::CanTrackRewardedMissedOpportunity() const {
    // An empty time means nothing has been reported by this object yet, so the first one passes.
    // After that a gap of exactly 5.0 is enough.
    return !_lastRewardedMissedOpportunityTime ||
           Engine::Time::Now() - *_lastRewardedMissedOpportunityTime >= RewardedMissedOpportunityInterval;
}

} // namespace Tovarin::MarketingSDK::Core
