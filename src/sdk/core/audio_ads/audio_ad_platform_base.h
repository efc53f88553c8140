/*
 * Separates what an audio-ad service does from how the manager hears of it. Commands are pure
 * virtual methods without a success value, and their outcomes arrive as events that a derived
 * platform raises through the protected helpers.
 */
#pragma once

#include "sdk/core/audio_ads/audio_ad_info.h"
#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::AudioAds {

/// The contract of an audio-ad service. A request ends in a request result other than Finished, or in a playback
/// result.
class AudioAdPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<AudioAdPlatformBase>;
    using PlatformBase::PlatformBase;

    // The events match the manager's in name and arguments, which lets most of them be relayed one
    // to one.
    Engine::Event<> OnAdRequestStarted;
    Engine::Event<AudioAdRequestResult /*result*/, const AudioAdInfo& /*adInfo*/> OnAdRequestCompleted;
    Engine::Event<const AudioAdInfo& /*adInfo*/> OnAdPlaybackStarted;
    Engine::Event<AudioAdPlaybackResult /*result*/> OnAdPlaybackCompleted;
    Engine::Event<AudioAdPauseReason /*reason*/> OnAdPaused;
    Engine::Event<> OnAdResumed;
    Engine::Event<> OnDeviceVolumeAboveThreshold;
    Engine::Event<> OnDeviceVolumeBelowThreshold;
    Engine::Event<> OnSkipButtonAvailable;

    std::string Size;
    // Inside this class the name means this string and hides any outer type called AdType.
    std::string AdType;

    virtual std::string PlatformID() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    // May raise its result before returning, since the manager has already stored the request by
    // then.
    virtual void RequestAndPlayRewardedAd(AudioAdBannerSize size) = 0;
    virtual void RequestAndPlaySkippableAd(AudioAdBannerSize size) = 0;
    virtual void PauseAd() = 0;
    virtual void ResumePausedAd() = 0;
    virtual void SkipAd() = 0;
    virtual void StopAd() = 0;
    virtual float GetTimeRemainingForCurrentAd() const = 0;
    virtual void RequestAndPlayAdIfDeviceVolumeIsAudible() = 0;
    virtual bool DeviceVolumeIsAudible() const = 0;
    virtual void SetMaxAdDuration(int duration) = 0;
    virtual int GetMaxAdDuration() const = 0;

protected:
    void AdRequestStarted() { OnAdRequestStarted.Raise(); }
    // The info is passed with every result, and the manager keeps it whatever the result is.
    void AdRequestCompleted(AudioAdRequestResult result, const AudioAdInfo& adInfo) {
        OnAdRequestCompleted.Raise(result, adInfo);
    }
    void AdPlaybackStarted(const AudioAdInfo& adInfo) { OnAdPlaybackStarted.Raise(adInfo); }
    // After a request result of Finished, the manager's callback stays pending until this is
    // called or a newer request displaces it.
    void AdPlaybackCompleted(AudioAdPlaybackResult result) { OnAdPlaybackCompleted.Raise(result); }
    void AdPaused(AudioAdPauseReason reason) { OnAdPaused.Raise(reason); }
    void AdResumed() { OnAdResumed.Raise(); }
    void DeviceVolumeAboveThreshold() { OnDeviceVolumeAboveThreshold.Raise(); }
    void DeviceVolumeBelowThreshold() { OnDeviceVolumeBelowThreshold.Raise(); }
    void SkipButtonAvailable() { OnSkipButtonAvailable.Raise(); }
};

} // namespace Tovarin::MarketingSDK::Core::AudioAds
