/*
 * Turns down both the rewarded and the skippable request through one shared refusal. Nothing ever
 * plays, so pausing, resuming, skipping and stopping have nothing to act on.
 */
#pragma once

#include "sdk/core/audio_ads/audio_ad_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::AudioAds {

/// Has no audio ads: every request ends at once with NoAdAvailable.
class DummyAudioAdPlatform : public Core::AudioAds::AudioAdPlatformBase {
public:
    using AudioAdPlatformBase::AudioAdPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    void Initialize(bool) override {}
    void DataSharableChanged(bool) override {}
    void RequestAndPlayRewardedAd(Core::AudioAds::AudioAdBannerSize) override { Refuse(); }
    void RequestAndPlaySkippableAd(Core::AudioAds::AudioAdBannerSize) override { Refuse(); }
    void PauseAd() override {}
    void ResumePausedAd() override {}
    void SkipAd() override {}
    void StopAd() override {}
    float GetTimeRemainingForCurrentAd() const override { return 0.0F; }
    // Agrees with DeviceVolumeIsAudible, which answers false: nothing is requested, and no result
    // is reported.
    void RequestAndPlayAdIfDeviceVolumeIsAudible() override {}
    bool DeviceVolumeIsAudible() const override { return false; }
    void SetMaxAdDuration(int) override {}
    // Fixed: after SetMaxAdDuration(10) this still answers 30.
    int GetMaxAdDuration() const override { return MaxAdSeconds; }

private:
    static constexpr int MaxAdSeconds = 30;

    // Runs inside the request call, so the result arrives before that call returns.
    void Refuse() { AdRequestCompleted(Core::AudioAds::AudioAdRequestResult::NoAdAvailable, {}); }
};

} // namespace Tovarin::MarketingSDK::Dummy::AudioAds
