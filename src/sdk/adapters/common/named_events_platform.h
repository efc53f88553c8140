/*
 * Specific analytics calls are turned into generic named events, in two layers. The first class
 * maps the native ad calls and gives derived classes helpers that build, thin out and check
 * parameter lists. The second adds level events and the banner, interstitial and rewarded funnels.
 * Each override ends in LogGenericEvent or LogGenericEventWithParams, so a service's own sending
 * code sits behind those two. Neither class adds a field, so the mapping itself needs no order of
 * calls.
 */
#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"
#include "sdk/core/sdk_log.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Adapters {

/// An analytics platform whose service knows nothing of native ads: they become generic events with parameters.
class NamedNativeAdEventsPlatform : public Core::Analytics::AnalyticsPlatformBase {
public:
    using AnalyticsPlatformBase::AnalyticsPlatformBase;
    using Text = const std::string&;

    void LogNativeAdImpressionEarned(Text platformId, Text channel) override {
        // The list has the channel first although the method takes it second; the keys, not the
        // positions, tie each value to its meaning.
        LogGenericEventWithParams(NativeAdImpressionEarnedParamName,
                                  {{NativeAdChannelParamName, channel}, {NativeAdPlatformIdParamName, platformId}});
    }
    void LogNativeAdPlaybackStarted(Text platformId, Text channel) override {
        LogGenericEventWithParams(NativeAdPlaybackStartedParamName,
                                  {{NativeAdChannelParamName, channel}, {NativeAdPlatformIdParamName, platformId}});
    }
    void LogNativeAdReady(Text platformId) override {
        LogGenericEventWithParams(NativeAdReadyParamName, {{NativeAdPlatformIdParamName, platformId}});
    }
    // The reason text takes the place that the channel has in the other lists, so a failure does
    // not tell the channel.
    void LogNativeAdFailed(Text platformId, Text message) override {
        LogGenericEventWithParams(NativeAdFailedParamName,
                                  {{NativeAdFailReasonParamName, message}, {NativeAdPlatformIdParamName, platformId}});
    }

protected:
    /// The four parameters of a level event, followed by the caller's.
    static Core::Parameters LevelParameters(int progressIndex, Text levelID, Text status, std::optional<float> time,
                                            const Core::Parameters& more) {
        // A level without a time still gets its time entry, holding a default value, so the list
        // has at least four entries and passes HasParameters even when the caller adds nothing.
        Core::Parameters parameters = {{LevelProgressIndexKey, progressIndex},
                                       {LevelIDKey, levelID},
                                       {LevelStatusKey, status},
                                       {LevelTimeKey, time ? Core::AnyValue(*time) : Core::AnyValue()}};
        // Repeats are not removed here: a caller's parameter that reuses one of the four names
        // stands in the list twice. As the four come first, WithoutRepeats would keep them and
        // drop the caller's.
        parameters.insert(parameters.end(), more.begin(), more.end());
        return parameters;
    }

    /// Of two parameters with one name the first stays.
    static Core::Parameters WithoutRepeats(const Core::Parameters& parameters) {
        Core::Parameters unique;
        for (const auto& parameter : parameters) {
            // The search runs over what was already kept, not over the input, which preserves the
            // order: a=1, b=2, a=3 gives a=1, b=2. Names are compared exactly and values not at
            // all. The cost grows with the square of the length, which suits short lists.
            if (std::ranges::count(unique, parameter.first, &Core::Parameters::value_type::first) == 0) {
                unique.push_back(parameter);
            }
        }
        return unique;
    }

    /// Logs an error when the list is empty.
    static bool HasParameters(const Core::Parameters& parameters, Text service, const char* tag) {
        if (parameters.empty()) {
            Core::SDKLog::Error(service + ", no parameters found to send with event, use LogGenericEvent instead.",
                                tag);
        }
        // The result tells the caller whether there is anything to send; the error above does not
        // stop the call by itself.
        return !parameters.empty();
    }
};

/// An analytics platform whose service takes only named events: levels and the ad funnel become generic events too.
/// The ad platform, the ad unit and the game screen are not sent.
class NamedEventsPlatform : public NamedNativeAdEventsPlatform {
public:
    using NamedNativeAdEventsPlatform::NamedNativeAdEventsPlatform;

    void LogLevelEvent(int progressIndex, Text levelID, Core::Analytics::LevelStatus status, std::optional<float> time,
                       const std::optional<Core::Parameters>& parameters) override {
        // Absent parameters count as an empty list. The status travels as its enumerator's name,
        // so renaming an enumerator changes the value that is sent.
        LogGenericEventWithParams(LevelEventKey, LevelParameters(progressIndex, levelID, Engine::EnumName(status), time,
                                                                 parameters.value_or(Core::Parameters())));
    }

    // With both arguments dropped, loads of two different ad units give the same event and can
    // only be counted together.
    void LogBannerAdLoadRequestedEvent(Text, Text) override { LogGenericEvent(BannerAdLoadRequestedKey); }
    void LogBannerAdLoadedEvent(Text, Text) override { LogGenericEvent(BannerAdLoadedKey); }
    void LogBannerAdShownEvent(Text, Text) override { LogGenericEvent(BannerAdShownKey); }
    void LogBannerAdClickedEvent(Text, Text) override { LogGenericEvent(BannerAdClickedKey); }

    void LogInterstitialAdLoadRequestedEvent(Text, Text) override { LogGenericEvent(InterstitialAdLoadRequestedKey); }
    void LogInterstitialAdLoadedEvent(Text, Text) override { LogGenericEvent(InterstitialAdLoadedKey); }
    void LogInterstitialAdShownEvent(Text, Text) override { LogGenericEvent(InterstitialAdShownKey); }
    void LogInterstitialAdClickedEvent(Text, Text) override { LogGenericEvent(InterstitialAdClickedKey); }
    void LogInterstitialMissedOpportunityEvent(Text, Text) override { LogGenericEvent(InterstitialMissedOpportunity); }
    // Of the five arguments only the reason is sent, again by its enumerator's name.
    void LogInterstitialAdShowFailedEvent(Text, Text, Text, Text, Core::Ads::AdFailReason reason) override {
        LogGenericEventWithParams(InterstitialAdShowFailedKey, {{AdFailReasonParamName, Engine::EnumName(reason)}});
    }

    void LogRewardedAdLoadRequestedEvent(Text, Text) override { LogGenericEvent(RewardedAdLoadRequestedKey); }
    void LogRewardedAdLoadedEvent(Text, Text) override { LogGenericEvent(RewardedAdLoadedKey); }
    // The origin is the third argument in each rewarded override that sends it. The texts share
    // one type, so the compiler would not notice if two of them were swapped.
    void LogRewardedAdShownEvent(Text, Text, Text origin) override {
        LogGenericEventWithParams(RewardedAdShownKey, {{AdOriginParamName, origin}});
    }
    void LogRewardedAdShowFailedEvent(Text, Text, Text origin, Text, Core::Ads::AdFailReason reason) override {
        LogGenericEventWithParams(RewardedAdShowFailedKey,
                                  {{AdOriginParamName, origin}, {AdFailReasonParamName, Engine::EnumName(reason)}});
    }
    void LogRewardedAdRewardEarnedEvent(Text, Text, Text origin) override {
        LogGenericEventWithParams(RewardedAdRewardEarnedKey, {{AdOriginParamName, origin}});
    }
    void LogRewardedMissedOpportunityEvent(Text, Text, Text origin) override {
        LogGenericEventWithParams(RewardedMissedOpportunity, {{AdOriginParamName, origin}});
    }
};

} // namespace Tovarin::MarketingSDK::Adapters
