/*
 * Carries an audio ad from request to outcome. Begin stores the request, the platform is told to
 * fetch and play, and the platform's events later lead to RequestCompleted and PlaybackCompleted.
 * Those two read the stored request for analytics and settle its callback. There is a single
 * request slot, so a newer request displaces the one before it.
 */
#include "sdk/core/audio_ads/audio_ad_manager.h"

#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"
#include "sdk/core/utilities/utils.h"

namespace Tovarin::MarketingSDK::Core::AudioAds {

AudioAdManager::AudioAdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<AudioAdPlatformBase>(
          ModuleType::AudioAd, DummyPlatformTypeName, monoHandler, settings)) {
    // These two events are handled here and not relayed, because analytics and the caller's
    // callback have to be dealt with before the manager raises its own event.
    _platform->OnAdRequestCompleted.Subscribe(this, &AudioAdManager::RequestCompleted);
    _platform->OnAdPlaybackCompleted.Subscribe(this, &AudioAdManager::PlaybackCompleted);
    Relay(_platform->OnAdRequestStarted, OnAdRequestStarted);
    Relay(_platform->OnAdPlaybackStarted, OnAdPlaybackStarted);
    Relay(_platform->OnAdPaused, OnAdPaused);
    Relay(_platform->OnAdResumed, OnAdResumed);
    Relay(_platform->OnDeviceVolumeAboveThreshold, OnDeviceVolumeAboveThreshold);
    Relay(_platform->OnDeviceVolumeBelowThreshold, OnDeviceVolumeBelowThreshold);
    Relay(_platform->OnSkipButtonAvailable, OnSkipButtonAvailable);
    SDKLog::Info("AudioAd Manager created.", ".ctor");
}

void AudioAdManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing AudioAd Manager.", "Initialize");
    _platform->Initialize(dataSharable);
}

void AudioAdManager::OnDataSharableChanged(bool dataSharable) {
    _platform->DataSharableChanged(dataSharable);
}

void AudioAdManager::RequestAndPlayRewardedAd(AudioAdBannerSize size, std::function<void(bool)> completeCallback,
                                              const std::string& adOrigin, const std::string& gameScreen) {
    // Stored before the platform is called, so a result raised during that call already finds its
    // request. The cooldown is not consulted for rewarded ads.
    Begin({AdType::Rewarded, adOrigin, gameScreen, Engine::EnumName(size), std::move(completeCallback)});
    _platform->RequestAndPlayRewardedAd(size);
}

void AudioAdManager::RequestAndPlaySkippableAd(AudioAdBannerSize size, std::function<void(bool)> completeCallback,
                                               const std::string& adOrigin, const std::string& gameScreen) {
    // Kept local until the cooldown has been checked, so a refusal leaves the stored request and
    // its pending callback alone.
    Request request{AdType::Interstitial, adOrigin, gameScreen, Engine::EnumName(size), std::move(completeCallback)};
    if (_cooldown.SecondsLeft() > 0.0F && !_settings.DiscardInterstitialCooldown) {
        ReportMissed(request, "cooldown");
        _cooldown.LogSecondsLeft("RequestAndPlaySkippableAd");
        request.Complete(false);
        return;
    }

    Begin(std::move(request));
    _platform->RequestAndPlaySkippableAd(size);
}

void AudioAdManager::Request::Complete(bool success) {
    // Takes the callback out before calling it, so a second Complete finds it empty and does
    // nothing, even when the callback itself leads back here.
    if (const auto callback = std::exchange(completeCallback, {})) {
        Engine::RunLogged([&] { callback(success); });
    }
}

void AudioAdManager::Begin(Request request) {
    // Puts the new request in place first and then completes the displaced one with false. If that
    // one had already finished, its callback is gone and nobody is told.
    std::exchange(_request, std::move(request)).Complete(false);
}

void AudioAdManager::ReportMissed(const Request& request, const std::string& reason) const {
    MarketingSDK::Analytics()->LogAudioAdMissedOpportunityEvent(request.origin, request.gameScreen, request.adType,
                                                                PlatformId(), request.placement, reason);
}

void AudioAdManager::RequestCompleted(AudioAdRequestResult result, const AudioAdInfo& adInfo) {
    // After Finished the callback stays pending, because the playback result will settle it. Any
    // other result ends the request here: NoAdAvailable is reported as a missed opportunity, and
    // the caller gets false.
    if (result != AudioAdRequestResult::Finished) {
        ReportMissed(_request, Utilities::Utils::ToSnakeCase(Engine::EnumName(result)));
        _request.Complete(false);
    }

    // Kept for PlaybackCompleted, whose event carries no ad info of its own.
    _audioAdInfo = adInfo;
    OnAdRequestCompleted.Raise(result, adInfo);
}

void AudioAdManager::PlaybackCompleted(AudioAdPlaybackResult result) {
    const auto analytics = MarketingSDK::Analytics();
    // A skipped ad counts as success. Stopped, Canceled, Failed and Unknown do not.
    const bool success = result == AudioAdPlaybackResult::Finished || result == AudioAdPlaybackResult::Skipped;
    if (success) {
        analytics->LogAudioAdCompletedSuccess(_request.origin, _request.gameScreen, _request.adType, PlatformId(),
                                              _request.placement, _audioAdInfo);
    } else {
        analytics->LogAudioAdCompletedFail(_request.origin, _request.gameScreen, _request.adType, PlatformId(),
                                           _request.placement, result, _audioAdInfo);
    }

    // Has to follow the analytics calls: the callback may start a new ad, which would replace the
    // origin, screen and placement that they read.
    _request.Complete(success);
    // Runs whatever the result and whichever format was played, so a rewarded ad also holds back
    // the next skippable one.
    _cooldown.Restart();
    OnAdPlaybackCompleted.Raise(result);
}

} // namespace Tovarin::MarketingSDK::Core::AudioAds
