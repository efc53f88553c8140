/*
 * Spreads each analytics report over the platforms found at construction, each in an outlet that
 * pairs it with a cacher. A log method binds its arguments into a Call and hands it to Send, for
 * every outlet, or to SendTo, for one; Outlet::Take then applies the call to the platform if it
 * has started, or to the cacher if not. When a platform reports that it has started,
 * PlatformInitialized replays its cacher, drops it and, in a first session, sends the
 * first-session data. Outlets are captured by reference, so the list must not change after the
 * constructor.
 */
#include "sdk/core/analytics/analytics_manager.h"

#include "engine/application.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::Analytics {
namespace {

using Platform = AnalyticsPlatformBase;

// Lets the methods below write Bind without the class name. The copies it makes are what allows a
// call to be held after the log method has returned.
template <class Operation, class... Arguments>
AnalyticsCacher::CacheData Bind(const char* methodName, Operation operation, const Arguments&... arguments) {
    return AnalyticsCacher::Bind(methodName, operation, arguments...);
}

// Text for the log alone; the platforms get the ad info itself. For kind "banner", unit "b1",
// revenue 0.5 and network "N" it ends in "unitID: b1 revenue: 0.5 network: N".
std::string ImpressionLine(std::string_view kind, std::string_view adUnitID, const Ads::AdInfo& adInfo) {
    return fmt::format("Sending {} ad impression event with unitID: {} revenue: {} network: {}", kind, adUnitID,
                       adInfo.Revenue, adInfo.NetworkName);
}

// Names the ad platform where ImpressionLine names the ad unit, since success events come without
// a unit.
std::string SuccessLine(std::string_view kind, const Ads::AdInfo& adInfo) {
    return fmt::format("Sending {} ad impression success event with platform: {} revenue: {} network: {}", kind,
                       Engine::EnumName(adInfo.AdPlatform), adInfo.Revenue, adInfo.NetworkName);
}

} // namespace

// The base class is told to initialize this manager at the consent result, so there can be a
// stretch in which the outlets exist but no platform has been started.
AnalyticsManager::AnalyticsManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::ConsentResult) {
    using namespace Utilities::GenericUtilities;
    for (const PlatformType* type : GetModuleClassTypes<Platform>(ModuleType::Analytic, DummyPlatformTypeName)) {
        SDKLog::Info("Creating analytics platform with name " + type->fullName + ".", ".ctor");
        _outlets.push_back({CreatePlatform<Platform>(type, DummyPlatformTypeName, monoHandler, settings)});
    }

    // Guarantees at least one outlet. The null type stands for "none found", and the dummy's type
    // name is passed along with it.
    if (_outlets.empty()) {
        SDKLog::Info("Forcing AnalyticsManager to use Dummy platform, since there is no platform available.", ".ctor");
        _outlets.push_back({CreatePlatform<Platform>(nullptr, DummyPlatformTypeName, monoHandler, settings)});
    }
    // Every outlet gets a cacher, the dummy's too, so that reports made before the platforms start
    // have somewhere to go.
    for (Outlet& outlet : _outlets) {
        outlet.cacher = std::make_unique<AnalyticsCacher>(monoHandler, settings);
    }
    SDKLog::Info("Analytics Manager created.", ".ctor");
}

void AnalyticsManager::Initialize(bool dataSharable, bool isFirstSession, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Analytics Manager.", "Initialize");
    // Set before the loop, because PlatformInitialized reads it and may run while a platform's
    // Initialize is still on the stack.
    _isFirstSession = isFirstSession;
    for (Outlet& outlet : _outlets) {
        // Subscribed before the start, or a platform that finishes inside Initialize would raise
        // the event with nobody listening and its cacher would never be replayed. The captured
        // outlet is an element of the vector, so adding or removing outlets later would leave the
        // reference dangling.
        outlet.platform->OnInitializeFinished.Subscribe(this, [this, &outlet] { PlatformInitialized(outlet); });
        // Each start has its own RunLogged, so the platforms are started separately and not as one
        // block.
        Engine::RunLogged([&] { outlet.platform->Initialize(dataSharable); });
    }
}

// Goes to every platform directly, started or not, since the cacher ignores consent. The call is
// bound and applied on the spot for the sake of ApplyTo: an exception from one platform is logged,
// and the loop goes on to the next.
void AnalyticsManager::OnDataSharableChanged(bool dataSharable) {
    for (const Outlet& outlet : _outlets) {
        Bind(__func__, &Platform::DataSharableChanged, dataSharable).ApplyTo(*outlet.platform);
    }
}

// Never held for later: a pause replayed after the start would describe a state that has passed.
void AnalyticsManager::OnApplicationPause(bool pause) {
    for (const Outlet& outlet : _outlets) {
        Bind(__func__, &Platform::OnApplicationPause, pause).ApplyTo(*outlet.platform);
    }
}

std::optional<std::string> AnalyticsManager::GetPlatformID(int index) const {
    // The index comes from the caller. With two platforms, 0 and 1 give a name, while -1 and 2
    // give no value.
    if (index < 0 || index >= PlatformCount()) {
        return std::nullopt;
    }
    return Engine::EnumName(_outlets[index].platform->PlatformID());
}

bool AnalyticsManager::GetPlatformInitializeStatus(int index) const {
    // The range is tested first, and && stops there, so an index out of range answers false
    // without reaching into the list.
    return index >= 0 && index < PlatformCount() && _outlets[index].platform->IsInitialized();
}

// Returns the first platform with this id, started or not, and an empty reference when there is
// none, so callers have to test the result.
Engine::Ref<AnalyticsPlatformBase> AnalyticsManager::GetAnalyticsPlatform(AnalyticPlatform platformType) const {
    for (const Outlet& outlet : _outlets) {
        if (outlet.platform->PlatformID() == platformType) {
            return outlet.platform.get();
        }
    }
    return {};
}

// One pair for each outlet in list order, so entry i belongs to the same platform as
// GetPlatformID(i).
std::vector<std::pair<std::string, std::string>> AnalyticsManager::GetUserIdsEachPlatform() const {
    std::vector<std::pair<std::string, std::string>> userIds;
    for (const Outlet& outlet : _outlets) {
        userIds.push_back(outlet.platform->GetUserId());
    }
    return userIds;
}

// Reaches platforms that have not started as well. It has to, because the cacher does nothing with
// a user id and a replay would not bring it back.
void AnalyticsManager::SetUserId(const std::string& userId) {
    for (const Outlet& outlet : _outlets) {
        Bind(__func__, &Platform::SetUserId, userId).ApplyTo(*outlet.platform);
    }
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& value) {
    // Masked for the log line only; the platforms are given the value itself.
    const std::string shownValue = SDKLog::MaskValue(propertyName, value);
    SDKLog::Info(fmt::format("Setting user property with name-value '{}' : '{}' ", propertyName, shownValue), __func__);
    for (const Outlet& outlet : _outlets) {
        if (outlet.platform->IsInitialized()) {
            Bind(__func__, &Platform::SetUserProperty, propertyName, value).ApplyTo(*outlet.platform);
        }
    }
}

// The pattern of the log methods below: __func__ serves both as the tag of the log line and as the
// name under which a failure is reported.
void AnalyticsManager::LogGenericEvent(const std::string& key) {
    Send(fmt::format("Sending generic log event with key '{}'", key), Bind(__func__, &Platform::LogGenericEvent, key));
}

// Binds the same member as the overload above. Only the destination differs, so a platform cannot
// tell which of the two was used.
void AnalyticsManager::LogGenericEvent(const std::string& key, AnalyticPlatform platformType) {
    SendTo(platformType, fmt::format("Sending generic {} log event with key '{}'", Engine::EnumName(platformType), key),
           Bind(__func__, &Platform::LogGenericEvent, key));
}

// The parameters are copied into the call, so the caller may change or destroy its own set as soon
// as this returns.
void AnalyticsManager::LogGenericEventWithValue(const std::string& key, float value, const Parameters& parameters) {
    Send(fmt::format("Sending generic valued log event with key '{}'", key),
         Bind(__func__, &Platform::LogGenericEventWithValue, key, value, parameters));
}

// The order of parameters differs from the platform's method: platformType picks the destination
// and is not passed on, so only key, value and parameters are bound.
void AnalyticsManager::LogGenericEventWithValue(const std::string& key, float value, AnalyticPlatform platformType,
                                                const Parameters& parameters) {
    SendTo(platformType,
           fmt::format("Sending generic valued {} log event with key '{}'", Engine::EnumName(platformType), key),
           Bind(__func__, &Platform::LogGenericEventWithValue, key, value, parameters));
}

void AnalyticsManager::LogGenericEventWithParams(const std::string& key, const Parameters& parameters) {
    Send(fmt::format("Sending generic parametered log event with key '{}'", key),
         Bind(__func__, &Platform::LogGenericEventWithParams, key, parameters));
}

void AnalyticsManager::LogGenericEventWithParams(const std::string& key, AnalyticPlatform platformType,
                                                 const Parameters& parameters) {
    SendTo(platformType,
           fmt::format("Sending generic parametered {} log event with key '{}'", Engine::EnumName(platformType), key),
           Bind(__func__, &Platform::LogGenericEventWithParams, key, parameters));
}

// A missing time is sent as 0, so a platform always receives a time from here. Missing parameters,
// by contrast, are passed on as an empty optional.
void AnalyticsManager::LogLevelEvent(int levelProgressIndex, const std::string& levelID, LevelStatus status,
                                     std::optional<float> time, const std::optional<Parameters>& parameters) {
    Send("Sending level event with", Bind(__func__, &Platform::LogLevelEvent, levelProgressIndex, levelID, status,
                                          time.value_or(0.0F), parameters));
}

// The id is a string from the ad side and names the ad platform the banner came from; it has no
// part in choosing which analytics platforms get the event.
void AnalyticsManager::LogBannerAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending banner ad load requested event.",
         Bind(__func__, &Platform::LogBannerAdLoadRequestedEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogBannerAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending banner ad loaded event.", Bind(__func__, &Platform::LogBannerAdLoadedEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogBannerAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending banner ad shown event.", Bind(__func__, &Platform::LogBannerAdShownEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogBannerAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending banner ad clicked event.",
         Bind(__func__, &Platform::LogBannerAdClickedEvent, adPlatformID, adUnitID));
}

// The revenue and network appear in the log line, but the game screen goes only to the platforms.
void AnalyticsManager::LogBannerAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                  const std::string& gameScreen, const Ads::AdInfo& adInfo) {
    Send(ImpressionLine("banner", adUnitID, adInfo),
         Bind(__func__, &Platform::LogBannerAdImpressionEvent, adPlatformID, adUnitID, gameScreen, adInfo));
}

void AnalyticsManager::LogInterstitialAdLoadRequestedEvent(const std::string& adPlatformID,
                                                           const std::string& adUnitID) {
    Send("Sending interstitial ad load requested event.",
         Bind(__func__, &Platform::LogInterstitialAdLoadRequestedEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogInterstitialAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending interstitial ad loaded event.",
         Bind(__func__, &Platform::LogInterstitialAdLoadedEvent, adPlatformID, adUnitID));
}

// Takes no origin or screen, so a caller that has them cannot pass them here; the show-failed and
// impression events do take them.
void AnalyticsManager::LogInterstitialAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending interstitial ad shown event.",
         Bind(__func__, &Platform::LogInterstitialAdShownEvent, adPlatformID, adUnitID));
}

// The reason is forwarded unchanged and is not part of the log line, which is the same for every
// failure.
void AnalyticsManager::LogInterstitialAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                        const std::string& adOrigin, const std::string& gameScreen,
                                                        Ads::AdFailReason adFailReason) {
    Send("Sending interstitial ad show failed event.",
         Bind(__func__, &Platform::LogInterstitialAdShowFailedEvent, adPlatformID, adUnitID, adOrigin, gameScreen,
              adFailReason));
}

void AnalyticsManager::LogInterstitialAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending interstitial ad clicked event.",
         Bind(__func__, &Platform::LogInterstitialAdClickedEvent, adPlatformID, adUnitID));
}

// A separate event from the failed show above, with its own member on the platforms. It carries
// neither the origin nor a reason.
void AnalyticsManager::LogInterstitialMissedOpportunityEvent(const std::string& adPlatformID,
                                                             const std::string& adUnitID) {
    Send("Sending interstitial ad missed opportunity event.",
         Bind(__func__, &Platform::LogInterstitialMissedOpportunityEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogInterstitialAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                        const std::string& adOrigin, const std::string& gameScreen,
                                                        const Ads::AdInfo& adInfo) {
    Send(ImpressionLine("interstitial", adUnitID, adInfo), Bind(__func__, &Platform::LogInterstitialAdImpressionEvent,
                                                                adPlatformID, adUnitID, adOrigin, gameScreen, adInfo));
}

// Sent apart from LogInterstitialAdImpressionEvent and not derived from it: neither method calls
// the other, so the caller decides which of the two, or both, a platform gets.
void AnalyticsManager::LogInterstitialAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                               const Ads::AdInfo& adInfo) {
    Send(SuccessLine("interstitial", adInfo),
         Bind(__func__, &Platform::LogInterstitialAdImpressionSuccessEvent, origin, gameScreen, adInfo));
}

void AnalyticsManager::LogRewardedAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending rewarded ad load requested event.",
         Bind(__func__, &Platform::LogRewardedAdLoadRequestedEvent, adPlatformID, adUnitID));
}

void AnalyticsManager::LogRewardedAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) {
    Send("Sending rewarded ad loaded event.",
         Bind(__func__, &Platform::LogRewardedAdLoadedEvent, adPlatformID, adUnitID));
}

// Unlike the interstitial version, this passes the origin on, so platforms can tell which place in
// the game led to the ad.
void AnalyticsManager::LogRewardedAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                               const std::string& origin) {
    Send("Sending rewarded ad shown event.",
         Bind(__func__, &Platform::LogRewardedAdShownEvent, adPlatformID, adUnitID, origin));
}

void AnalyticsManager::LogRewardedAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                    const std::string& origin, const std::string& gameScreen,
                                                    Ads::AdFailReason adFailReason) {
    Send("Sending rewarded ad show failed event.", Bind(__func__, &Platform::LogRewardedAdShowFailedEvent, adPlatformID,
                                                        adUnitID, origin, gameScreen, adFailReason));
}

// Reports the reward only; the shown event is a call of its own and is not implied by this one.
void AnalyticsManager::LogRewardedAdRewardEarnedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                      const std::string& origin) {
    Send("Sending rewarded ad reward earned event.",
         Bind(__func__, &Platform::LogRewardedAdRewardEarnedEvent, adPlatformID, adUnitID, origin));
}

// Three strings of the same type are bound here, so the compiler would not notice if two changed
// places: the platforms expect ad platform, ad unit, origin.
void AnalyticsManager::LogRewardedMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                         const std::string& origin) {
    Send("Sending rewarded ad missed opportunity event.",
         Bind(__func__, &Platform::LogRewardedMissedOpportunityEvent, adPlatformID, adUnitID, origin));
}

// Same order as the interstitial impression: ad platform, ad unit, origin, screen, ad info.
void AnalyticsManager::LogRewardedAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                    const std::string& origin, const std::string& gameScreen,
                                                    const Ads::AdInfo& adInfo) {
    Send(ImpressionLine("rewarded", adUnitID, adInfo),
         Bind(__func__, &Platform::LogRewardedAdImpressionEvent, adPlatformID, adUnitID, origin, gameScreen, adInfo));
}

void AnalyticsManager::LogRewardedAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                           const Ads::AdInfo& adInfo) {
    Send(SuccessLine("rewarded", adInfo),
         Bind(__func__, &Platform::LogRewardedAdImpressionSuccessEvent, origin, gameScreen, adInfo));
}

// The first argument identifies the native ad platform and not an analytics platform; like the
// other events without a platformType, this goes to every outlet.
void AnalyticsManager::LogNativeAdImpressionEarned(const std::string& nativeAdPlatformId,
                                                   const std::string& channelName) {
    Send("Sending NativeAd Impression event.",
         Bind(__func__, &Platform::LogNativeAdImpressionEarned, nativeAdPlatformId, channelName));
}

void AnalyticsManager::LogNativeAdPlaybackStarted(const std::string& nativeAdPlatformId,
                                                  const std::string& channelName) {
    Send("Sending NativeAd Playback Started event.",
         Bind(__func__, &Platform::LogNativeAdPlaybackStarted, nativeAdPlatformId, channelName));
}

void AnalyticsManager::LogNativeAdReady(const std::string& nativeAdPlatformId) {
    Send("Sending NativeAd Ready event.", Bind(__func__, &Platform::LogNativeAdReady, nativeAdPlatformId));
}

// The message reaches the platforms but not the log line, so the log shows that a native ad failed
// without saying why.
void AnalyticsManager::LogNativeAdFailed(const std::string& nativeAdPlatformId, const std::string& message) {
    Send("Sending NativeAd Failed event.", Bind(__func__, &Platform::LogNativeAdFailed, nativeAdPlatformId, message));
}

// The log line carries no product, price or receipt; these go to the platforms alone. An empty
// duplicateReceipt is passed on as empty, so platforms can tell "not known" from false.
void AnalyticsManager::LogPurchaseEvent(const std::string& productName, const std::string& productId,
                                        const std::string& productType, const std::string& receiptInfo, double price,
                                        const std::string& localCurrency, double localPrice,
                                        const std::string& gameScreen, std::optional<bool> duplicateReceipt) {
    Send("Sending purchase event.", Bind(__func__, &Platform::LogPurchaseEvent, productName, productId, productType,
                                         receiptInfo, price, localCurrency, localPrice, gameScreen, duplicateReceipt));
}

// Here the reason is free text, where the interstitial and rewarded failures use the AdFailReason
// enum.
void AnalyticsManager::LogAudioAdMissedOpportunityEvent(const std::string& origin, const std::string& gameScreen,
                                                        AdType adType, const std::string& network,
                                                        const std::string& placementId, const std::string& reason) {
    Send("Sending AudioAd missed opportunity event.", Bind(__func__, &Platform::LogAudioAdMissedOpportunityEvent,
                                                           origin, gameScreen, adType, network, placementId, reason));
}

void AnalyticsManager::LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen,
                                                  AdType adType, const std::string& network,
                                                  const std::string& placementId, const AudioAds::AudioAdInfo& adInfo) {
    Send("Sending AudioAd playback completed event.", Bind(__func__, &Platform::LogAudioAdCompletedSuccess, origin,
                                                           gameScreen, adType, network, placementId, adInfo));
}

// The result tells how the playback ended and has no counterpart in the success event, which is
// why the two are separate calls.
void AnalyticsManager::LogAudioAdCompletedFail(const std::string& origin, const std::string& gameScreen, AdType adType,
                                               const std::string& network, const std::string& placementId,
                                               AudioAds::AudioAdPlaybackResult result,
                                               const AudioAds::AudioAdInfo& adInfo) {
    Send("Sending AudioAd playback failed event.", Bind(__func__, &Platform::LogAudioAdCompletedFail, origin,
                                                        gameScreen, adType, network, placementId, result, adInfo));
}

// The platform is asked at every call, so the switch from holding to sending needs no flag here.
// Before the start the call lands in the cacher, whose override binds the arguments once more into
// a record of its own. A platform that says it has not started after its cacher is gone gets
// nothing: the call is dropped.
void AnalyticsManager::Outlet::Take(const Call& call) {
    if (platform->IsInitialized()) {
        call.ApplyTo(*platform);
    } else if (cacher) {
        call.ApplyTo(*cacher);
    }
}

// One log line for the whole round, however many outlets there are and whether each sends or holds
// the call. ApplyTo logs a std::exception and returns, so one outlet's failure does not keep the
// call from the rest.
void AnalyticsManager::Send(std::string_view logLine, const Call& call) {
    SDKLog::Info(logLine, call.methodName);
    for (Outlet& outlet : _outlets) {
        outlet.Take(call);
    }
}

void AnalyticsManager::SendTo(AnalyticPlatform platformType, std::string_view logLine, const Call& call) {
    SDKLog::Info(logLine, call.methodName);
    for (Outlet& outlet : _outlets) {
        // Stops at the first outlet with this id. If none has it, nothing is sent or held, and the
        // line logged above is the only trace.
        if (outlet.platform->PlatformID() == platformType) {
            outlet.Take(call);
            return;
        }
    }
}

void AnalyticsManager::PlatformInitialized(Outlet& outlet) {
    // Done before the replay, so that this step comes ahead of the reports held back until now.
    Engine::RunLogged([&] { ShareRefusalAfterStart(*outlet.platform, DataSharable()); });
    // The outlet loses its cacher before the replay begins, so a report made during the replay
    // cannot be added to the list being walked. It also makes a repeated start harmless for the
    // held reports: the second time the pointer is null and nothing is sent twice. The cacher is
    // destroyed when this block ends.
    if (const std::unique_ptr<AnalyticsCacher> cacher = std::exchange(outlet.cacher, nullptr)) {
        cacher->ApplyCachedDataToPlatform(*outlet.platform);
    }

    // Runs for each platform that starts, so in a first session every one of them gets its own
    // event and start time. The lambda may run much later, so it holds an index in place of a
    // reference to the outlet and tests the manager before using it. The time is read now, at the
    // capture, so a slow store does not shift the value sent.
    if (_isFirstSession) {
        // Told once the disk holds the first session's flag: a kill before leaves the next run the first session.
        Engine::Application::SendOnceStored([manager = Engine::Ref<AnalyticsManager>(this),
                                             index = &outlet - _outlets.data(),
                                             now = std::to_string(Engine::Calendar::UnixSeconds())] {
            if (manager) {
                Outlet& told = manager->_outlets[static_cast<std::size_t>(index)];
                // Goes through Take like any other report, but to this outlet only, because the
                // other platforms get theirs when they start.
                told.Take(Bind("LogGenericEvent", &Platform::LogGenericEvent, std::string(FirstSessionEventName)));
                told.Take(Bind("SetUserProperty", &Platform::SetUserProperty,
                               std::string(FirstSessionTimeUserPropertyKey), now));
            }
        });
        // Asked for after the lambda is registered, so that this store can already be the one it
        // waits for.
        Engine::Application::Store();
    }
}

} // namespace Tovarin::MarketingSDK::Core::Analytics
