/*
 * Fills the native ad role with empty calls; with Initialize empty too, no readiness is reported
 * from here.
 */
#pragma once

#include "sdk/core/native_ads/native_ad_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::NativeAds {

/// Has no native ads, and never becomes ready.
class DummyNativeAdPlatform : public Core::NativeAds::NativeAdPlatformBase {
public:
    using NativeAdPlatformBase::NativeAdPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    void Initialize(bool) override {}
    void DataSharableChanged(bool) override {}
    void PlayFallbackIfNeeded() override {}
    void PlayDefaultClip() override {}
    void ResetTags(const std::string&, const std::string&) override {}
    void Resync(const std::string&) override {}
    // Gives 0 for any text passed in, known or not, so no playback ever appears to have
    // progressed.
    float GetPlaybackFullness(const std::string&) const override { return 0.0F; }
};

} // namespace Tovarin::MarketingSDK::Dummy::NativeAds
