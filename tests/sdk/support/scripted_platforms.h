/*
 * Gives tests ad, analytics and attribution platforms that they can steer and question. They
 * derive from the dummies but replace many calls with notes, so a test sees what the managers
 * passed on and in which order. Results do not come by themselves: the test reports them through
 * the inherited methods made public here. When installed through `SdkTest::Install`, a new object
 * is made for a new launch, so its notes start empty.
 */
#pragma once

#include "sdk/dummy/dummy_ad_platform.h"
#include "sdk/dummy/dummy_analytics_platform.h"
#include "sdk/dummy/dummy_app_tracking_platform.h"

#include <fmt/format.h>

namespace Testing {

/// An ad service that reports only what the test tells it to.
class ScriptedAds : public Tovarin::MarketingSDK::Dummy::Ads::DummyAdPlatform {
public:
    using DummyAdPlatform::DummyAdPlatform;

    using DummyAdPlatform::BannerImpression;
    using DummyAdPlatform::InterstitialImpression;
    using DummyAdPlatform::InterstitialLoadFinished;
    using DummyAdPlatform::InterstitialShowed;
    using DummyAdPlatform::InterstitialShowFinished;
    using DummyAdPlatform::RewardedImpression;
    using DummyAdPlatform::RewardedMissedOpportunity;
    using DummyAdPlatform::RewardedShowFinished;

    /// A slow start ends when the test calls `InitializeFinished`.
    void Initialize(bool dataSharable) override {
        // Noted before the base class starts, so this step comes ahead of anything that the start
        // sets off.
        steps.push_back(fmt::format("start {}", dataSharable));
        if (!isSlowToStart) {
            DummyAdPlatform::Initialize(dataSharable);
        }
    }
    using DummyAdPlatform::InitializeFinished;

    // Goes into the same list as starts and loads, so a test can check that consent came before a
    // load.
    void DataSharableChanged(bool dataSharable) override { steps.push_back(fmt::format("consent {}", dataSharable)); }

    // Nothing is loaded. The load stays open until the test calls `InterstitialLoadFinished`.
    void LoadInterstitial() override {
        ++interstitialLoads;
        steps.emplace_back("load interstitial");
    }
    // Rewarded loads leave no step, so they do not disturb the order that a test compares.
    void LoadRewarded() override {}
    void ShowInterstitial() override { ++shows; }

    void ShowRewarded() override {
        // Throws before counting, so a failed show leaves `shows` as it was.
        if (isBroken) {
            throw std::runtime_error("no service");
        }
        ++shows;
    }

    // Affects rewarded ads only; interstitials are still counted.
    bool isBroken = false;
    bool isSlowToStart = false;
    std::vector<std::string> steps;
    int interstitialLoads = 0;
    // Counts interstitial and rewarded shows together.
    int shows = 0;
};

/// An analytics service that notes what reaches it, and becomes ready when the test says so.
class RecordingAnalytics : public Tovarin::MarketingSDK::Dummy::Analytics::DummyAnalyticsPlatform {
public:
    using Text = const std::string&;
    using DummyAnalyticsPlatform::DummyAnalyticsPlatform;
    using DummyAnalyticsPlatform::InitializeFinished;

    // The base class is not called, so the service stays unready until the test calls
    // `InitializeFinished`.
    void Initialize(bool dataSharable) override { Note("start {}", dataSharable); }
    // Kept apart from the noted calls, so `TakeCalls` does not return consent changes.
    void DataSharableChanged(bool dataSharable) override { consents.push_back(dataSharable); }
    void SetUserId(Text id) override { userId = id; }
    void SetUserProperty(Text name, Text) override { Note("property {}", name); }

    void LogGenericEvent(Text key) override {
        // This one key stands for a service that fails. It throws before the note, so the event
        // does not appear among the calls.
        if (key == "Faulty") {
            throw std::runtime_error("refused");
        }
        Note("{}", key);
    }

    void LogGenericEventWithParams(Text key, const Sdk::Parameters& parameters) override {
        // Only the last parameter is noted, which keeps expectations short when others come before
        // it. The list must not be empty, because `back()` needs an element.
        Note("{} {}={}", key, parameters.back().first, Sdk::ToString(parameters.back().second));
    }

    void LogLevelEvent(int index, Text, Sdk::Analytics::LevelStatus, std::optional<float> time,
                       const std::optional<Sdk::Parameters>&) override {
        // A level event without a time throws `std::bad_optional_access`. Level 3 with a time of
        // 1.5 is noted as "level 3 in 1.5".
        Note("level {} in {}", index, time.value());
    }

    void LogInterstitialAdImpressionEvent(Text, Text unit, Text origin, Text screen, const Sdk::Ads::AdInfo&) override {
        Note("impression {} {} {}", unit, origin, screen);
    }

    void LogRewardedMissedOpportunityEvent(Text, Text, Text origin) override { Note("missed {}", origin); }
    void LogRewardedAdShowFailedEvent(Text, Text, Text origin, Text, Sdk::Ads::AdFailReason) override {
        Note("failed {}", origin);
    }
    void LogRewardedAdRewardEarnedEvent(Text, Text, Text origin) override { Note("earned {}", origin); }

    // Hands over the notes and leaves the list empty, so a later check sees only the calls made
    // since this one.
    std::vector<std::string> TakeCalls() { return std::exchange(_calls, {}); }

    std::string userId;
    std::vector<bool> consents;

private:
    // The text is made at once, so no reference to the caller's arguments outlives the call.
    template <class... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args) {
        _calls.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    std::vector<std::string> _calls;
};

/// An attribution service that notes revenues and conversion values.
class RecordingTracking : public Tovarin::MarketingSDK::Dummy::AppTracking::DummyAppTrackingPlatform {
public:
    using Text = const std::string&;
    using DummyAppTrackingPlatform::DummyAppTrackingPlatform;

    void Initialize(bool dataSharable) override { starts.push_back(dataSharable); }
    void TrackAdRevenueEvent(Text, double revenue, Text, Text, Text, Text) override { revenues.push_back(revenue); }
    void UpdateConversionValue(int value) override { conversionValues.push_back(value); }

    // One entry for each `Initialize`, so a second start shows up as well as the consent it was
    // given.
    std::vector<bool> starts;
    std::vector<double> revenues;
    std::vector<int> conversionValues;
};

} // namespace Testing
