/*
 * Turns each analytics call from the game into one call object and hands it to outlets, each
 * pairing a platform with the cacher that holds its calls until it is ready. Initialize comes
 * first with the consent flag, and a platform becoming ready leads to PlatformInitialized for its
 * outlet. Most reports are meant for all outlets through Send, while the overloads that name a
 * platform type go to one through SendTo. The two Update methods stand apart: they only raise
 * events for listeners and involve no outlet.
 */
#pragma once

#include "sdk/core/analytics/analytics_cacher.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

/// Sends every analytics call to all analytics platforms. They start only after the consent check, so the calls for a
/// platform that is not ready are held back and made, in order, once it is. No call throws.
class AnalyticsManager : public ManagerBase {
public:
    // A dotted type name held as text, so the compiler does not notice when the named type is
    // renamed or moved.
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.Analytics.DummyAnalyticsPlatform";
    static constexpr const char* FirstSessionEventName = "FirstSession";
    static constexpr const char* FirstSessionTimeUserPropertyKey = "FirstSessionTime";

    // Raised by UpdateLevel alone. The level is not kept in this class, so a listener that needs
    // the current value must store it.
    Engine::Event<int /*level*/> OnLevelUpdated;
    // Both strings arrive by reference to the arguments of UpdateABTestData, so a listener that
    // keeps them beyond the call must copy them.
    Engine::Event<const std::string& /*testName*/, const std::string& /*variantName*/> OnABTestDataUpdated;

    AnalyticsManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    void OnApplicationPause(bool pause) override;

    // The cast lets the count be compared with the int indexes taken below. With three outlets the
    // valid indexes are 0, 1 and 2.
    int PlatformCount() const { return static_cast<int>(_outlets.size()); }
    /// Nothing for an index out of range.
    std::optional<std::string> GetPlatformID(int index) const;
    // A plain bool has no spare value for "no such platform", unlike the optional from
    // GetPlatformID, so check the index against PlatformCount first.
    bool GetPlatformInitializeStatus(int index) const;
    // The outlet remains the owner through its unique_ptr, so the platform is destroyed with its
    // outlet whatever references are still held.
    Engine::Ref<AnalyticsPlatformBase> GetAnalyticsPlatform(AnalyticPlatform platformType) const;
    /// Each platform's name and user id.
    std::vector<std::pair<std::string, std::string>> GetUserIdsEachPlatform() const;

    void UpdateLevel(int level) { OnLevelUpdated.Raise(level); }
    void UpdateABTestData(const std::string& testName, const std::string& variantName) {
        OnABTestDataUpdated.Raise(testName, variantName);
    }

    /// Reaches every platform at once, ready or not.
    void SetUserId(const std::string& userId);
    /// Reaches only the platforms that are ready.
    void SetUserProperty(const std::string& propertyName, const std::string& value);

    void LogGenericEvent(const std::string& key);
    // The argument after the value picks the overload: ("Coins", 5.0f) goes to all platforms,
    // while ("Coins", 5.0f, AnalyticPlatform::Firebase) goes to one.
    void LogGenericEventWithValue(const std::string& key, float value, const Parameters& parameters = {});
    void LogGenericEventWithParams(const std::string& key, const Parameters& parameters);
    /// No time is sent as 0. No list is not the same as an empty one.
    void LogLevelEvent(int levelProgressIndex, const std::string& levelID, LevelStatus status,
                       std::optional<float> time = {}, const std::optional<Parameters>& parameters = {});

    // The same with the parameters written out: name, value, name, value, ...

    template <class... More>
    void LogGenericEventWithParams(const std::string& key, const std::string& name, const AnyValue& value,
                                   const More&... more) {
        // For the tail "item", 3, "price", 5 Pairs builds the list (item, 3), (price, 5). The call
        // then has just a key and one list, which only the non-template overload accepts, so it
        // does not recurse into this template.
        LogGenericEventWithParams(key, Pairs({}, name, value, more...));
    }

    // The time has no default here and must be written before the first name. Pass an empty
    // optional when there is none.
    template <class... More>
    void LogLevelEvent(int levelProgressIndex, const std::string& levelID, LevelStatus status,
                       std::optional<float> time, const std::string& name, const AnyValue& value, const More&... more) {
        // Parameters written out this way always arrive as a present list, never as the "no list"
        // case of the overload above.
        LogLevelEvent(levelProgressIndex, levelID, status, time, Pairs({}, name, value, more...));
    }

    // For the first platform of one type only

    void LogGenericEvent(const std::string& key, AnalyticPlatform platformType);
    void LogGenericEventWithValue(const std::string& key, float value, AnalyticPlatform platformType,
                                  const Parameters& parameters = {});
    // The platform type comes before the parameters here, but after the value in
    // LogGenericEventWithValue. A scoped enum does not convert to a string, so this cannot be
    // mistaken for a written-out parameter name.
    void LogGenericEventWithParams(const std::string& key, AnalyticPlatform platformType, const Parameters& parameters);

    // The ad funnel

    void LogBannerAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogBannerAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogBannerAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogBannerAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    // The ids, origin and screen are all plain strings throughout the funnel. Swapping two of them
    // still compiles, so check the order at each call.
    void LogBannerAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                    const std::string& gameScreen, const Ads::AdInfo& adInfo);

    void LogInterstitialAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogInterstitialAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogInterstitialAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogInterstitialAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& adOrigin, const std::string& gameScreen,
                                          Ads::AdFailReason adFailReason);
    void LogInterstitialAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogInterstitialMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogInterstitialAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& adOrigin, const std::string& gameScreen,
                                          const Ads::AdInfo& adInfo);
    // Carries no platform or unit id, unlike the impression call above. It is a separate report,
    // and logging one does not stand in for the other.
    void LogInterstitialAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                 const Ads::AdInfo& adInfo);

    void LogRewardedAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    void LogRewardedAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID);
    // Rewarded ads carry their origin from this step on, whereas the interstitial shown call has
    // none.
    void LogRewardedAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                 const std::string& origin);
    void LogRewardedAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      Ads::AdFailReason adFailReason);
    void LogRewardedAdRewardEarnedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                        const std::string& origin);
    void LogRewardedMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                           const std::string& origin);
    void LogRewardedAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      const Ads::AdInfo& adInfo);
    void LogRewardedAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                             const Ads::AdInfo& adInfo);

    void LogNativeAdImpressionEarned(const std::string& nativeAdPlatformId, const std::string& channelName);
    void LogNativeAdPlaybackStarted(const std::string& nativeAdPlatformId, const std::string& channelName);
    void LogNativeAdReady(const std::string& nativeAdPlatformId);
    void LogNativeAdFailed(const std::string& nativeAdPlatformId, const std::string& message);

    // localPrice belongs with localCurrency, while price has no currency argument of its own.
    // duplicateReceipt has three states: true, false, and empty when nothing is known about it.
    void LogPurchaseEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                          const std::string& receiptInfo, double price, const std::string& localCurrency,
                          double localPrice, const std::string& gameScreen, std::optional<bool> duplicateReceipt);

    void LogAudioAdMissedOpportunityEvent(const std::string& origin, const std::string& gameScreen, AdType adType,
                                          const std::string& network, const std::string& placementId,
                                          const std::string& reason);
    void LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen, AdType adType,
                                    const std::string& network, const std::string& placementId,
                                    const AudioAds::AudioAdInfo& adInfo);
    void LogAudioAdCompletedFail(const std::string& origin, const std::string& gameScreen, AdType adType,
                                 const std::string& network, const std::string& placementId,
                                 AudioAds::AudioAdPlaybackResult result, const AudioAds::AudioAdInfo& adInfo);

private:
    using Call = AnalyticsCacher::CacheData;

    /// A platform, and the calls that wait for it until it first becomes ready.
    struct Outlet {
        // The unique_ptr makes an Outlet movable but not copyable. When the vector grows, the
        // Outlet moves and references to it die, but the platform object stays at its address.
        std::unique_ptr<AnalyticsPlatformBase> platform;
        /// Gone once it has handed its calls on.
        std::unique_ptr<AnalyticsCacher> cacher;

        // The call is taken as const, so the same object can be offered to one outlet after
        // another without changing between them.
        void Take(const Call& call);
    };

    // Ends the recursion when no names are left. The by-value parameter is moved out on return, so
    // the gathered list is not copied.
    static Parameters Pairs(Parameters parameters) { return parameters; }

    // Takes one name and one value per step, so an odd tail such as "item", 3, "price" leaves a
    // lone name that no overload accepts and does not compile.
    template <class... More>
    static Parameters Pairs(Parameters parameters, const std::string& name, const AnyValue& value,
                            const More&... more) {
        // Appending keeps the order in which the caller wrote the pairs. Names are not compared,
        // so a repeated name gives two entries.
        parameters.emplace_back(name, value);
        // Moving the list on avoids copying the earlier pairs at every step; it must not be read
        // here afterwards.
        return Pairs(std::move(parameters), more...);
    }

    // The call has the same type the cacher stores, so a waiting call needs no translation before
    // it is made. The log line is only a view and must be copied if it is to outlive the call.
    void Send(std::string_view logLine, const Call& call);
    void SendTo(AnalyticPlatform platformType, std::string_view logLine, const Call& call);
    // Takes the whole outlet rather than the platform, because the cacher to be emptied and
    // dropped sits beside it.
    void PlatformInitialized(Outlet& outlet);

    std::vector<Outlet> _outlets;
    bool _isFirstSession = false;
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
