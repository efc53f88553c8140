/*
 * Offers game code one entry point for audio ads and hides the platform that plays them. Requests
 * go through the manager, which remembers who asked and applies the cooldown, while playback and
 * volume controls pass straight to the platform. Outcomes come back in two ways, through the
 * callback of the single request and through the public events.
 */
#pragma once

#include "sdk/core/ads/interstitial_cooldown_timer.h"
#include "sdk/core/audio_ads/audio_ad_platform_base.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::AudioAds {

/// Plays audio ads and reports their outcome to analytics. A request's callback is called once: with true when the ad
/// was heard out or skipped, and with false when it was refused, failed, or gave way to a newer request.
class AudioAdManager : public ManagerBase {
public:
    // Used both to create the platform and in IsDummy, so it must equal the dummy's type name
    // exactly.
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.AudioAds.DummyAudioAdPlatform";

    // Seven of these events are relayed unchanged from the platform. OnAdRequestCompleted and
    // OnAdPlaybackCompleted are raised by the manager after its own bookkeeping.
    Engine::Event<> OnAdRequestStarted;
    Engine::Event<AudioAdRequestResult /*result*/, const AudioAdInfo& /*adInfo*/> OnAdRequestCompleted;
    Engine::Event<const AudioAdInfo& /*adInfo*/> OnAdPlaybackStarted;
    Engine::Event<AudioAdPlaybackResult /*result*/> OnAdPlaybackCompleted;
    Engine::Event<AudioAdPauseReason /*reason*/> OnAdPaused;
    Engine::Event<> OnAdResumed;
    Engine::Event<> OnDeviceVolumeAboveThreshold;
    Engine::Event<> OnDeviceVolumeBelowThreshold;
    Engine::Event<> OnSkipButtonAvailable;

    AudioAdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;

    std::string PlatformId() const { return _platform->PlatformID(); }
    bool IsDummy() const { return _platform->TypeName() == DummyPlatformTypeName; }
    bool IsInitialized() const { return _platform->IsInitialized(); }

    // An empty callback is accepted and simply not called. Origin and screen serve only as
    // analytics labels.
    void RequestAndPlayRewardedAd(AudioAdBannerSize size, std::function<void(bool)> completeCallback,
                                  const std::string& adOrigin = {}, const std::string& gameScreen = {});
    /// Refused while the cooldown runs.
    void RequestAndPlaySkippableAd(AudioAdBannerSize size, std::function<void(bool)> completeCallback,
                                   const std::string& adOrigin = {}, const std::string& gameScreen = {});

    float InterstitialCooldown() const { return _cooldown.Duration(); }
    float InterstitialCooldownLeft() const { return _cooldown.SecondsLeft(); }
    void SetInterstitialCooldown(float seconds) { _cooldown.SetDuration(seconds); }
    void ResetInterstitialCooldown() { _cooldown.Restart(); }

    // The playback controls leave the stored request untouched. After StopAd, for instance, the
    // callback gets its false only when the platform reports a playback result such as Stopped.
    void PauseAd() { _platform->PauseAd(); }
    void ResumePausedAd() { _platform->ResumePausedAd(); }
    void SkipAd() { _platform->SkipAd(); }
    void StopAd() { _platform->StopAd(); }
    float GetTimeRemainingForCurrentAd() const { return _platform->GetTimeRemainingForCurrentAd(); }
    void RequestAndPlayAdIfDeviceVolumeIsAudible() { _platform->RequestAndPlayAdIfDeviceVolumeIsAudible(); }
    bool DeviceVolumeIsAudible() const { return _platform->DeviceVolumeIsAudible(); }
    void SetMaxAdDuration(int duration) { _platform->SetMaxAdDuration(duration); }
    int GetMaxAdDuration() const { return _platform->GetMaxAdDuration(); }

private:
    struct Request {
        AdType adType = AdType::Rewarded;
        std::string origin;
        std::string gameScreen;
        // Holds the name of the banner size, such as "Medium".
        std::string placement;
        std::function<void(bool)> completeCallback;

        // Only the first call reaches the callback.
        void Complete(bool success);
    };

    void Begin(Request request);
    void ReportMissed(const Request& request, const std::string& reason) const;
    void RequestCompleted(AudioAdRequestResult result, const AudioAdInfo& adInfo);
    void PlaybackCompleted(AudioAdPlaybackResult result);

    std::unique_ptr<AudioAdPlatformBase> _platform;
    Ads::InterstitialCooldownTimer _cooldown;
    // Completing it removes only the callback. The other fields stay until the next request
    // replaces them.
    Request _request;
    // Info from the latest request result, overwritten even when that result was a failure.
    AudioAdInfo _audioAdInfo;
};

} // namespace Tovarin::MarketingSDK::Core::AudioAds
