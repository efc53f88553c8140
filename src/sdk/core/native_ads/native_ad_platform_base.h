/*
 * Sets the contract between NativeAdManager and a concrete ad service. The manager calls the pure
 * virtual operations, and the service answers through the protected raisers, which fire the public
 * events. Ready and Fail also move the _isInitialized flag inherited from PlatformBase, so
 * start-up is announced by its own pair of events here.
 */
#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::NativeAds {

/// The contract of a service that shows ads on surfaces of the game's world, each of them a channel.
class NativeAdPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<NativeAdPlatformBase>;
    using PlatformBase::PlatformBase;

    Engine::Event<const std::string& /*message*/> OnUserMessageAdded;
    Engine::Event<const std::string& /*channelName*/> OnChannelImpressionEarned;
    Engine::Event<const std::string& /*channelName*/> OnChannelEmpty;
    Engine::Event<const std::string& /*channelName*/> OnChannelPlaybackStarted;
    Engine::Event<const std::string& /*channelName*/> OnChannelPlaybackCompleted;
    Engine::Event<> OnReady;
    Engine::Event<const std::string& /*message*/> OnFailed;
    Engine::Event<> OnPlaybackStarted;
    Engine::Event<> OnPlaybackEmpty;

    virtual std::string PlatformID() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void PlayFallbackIfNeeded() = 0;
    virtual void PlayDefaultClip() = 0;
    virtual float GetPlaybackFullness(const std::string& channelName) const = 0;
    virtual void ResetTags(const std::string& tags, const std::string& channelName) = 0;
    virtual void Resync(const std::string& channelName) = 0;

protected:
    // This raiser and those down to PlaybackEmpty leave _isInitialized alone, so a playback event
    // before Ready does not make the platform count as initialized.
    void AddedUserMessage(const std::string& message) { OnUserMessageAdded.Raise(message); }
    void EarnedChannelImpression(const std::string& channelName) { OnChannelImpressionEarned.Raise(channelName); }
    void ChannelEmpty(const std::string& channelName) { OnChannelEmpty.Raise(channelName); }
    void ChannelPlaybackStarted(const std::string& channelName) { OnChannelPlaybackStarted.Raise(channelName); }
    void ChannelPlaybackCompleted(const std::string& channelName) { OnChannelPlaybackCompleted.Raise(channelName); }
    void PlaybackStarted() { OnPlaybackStarted.Raise(); }
    void PlaybackEmpty() { OnPlaybackEmpty.Raise(); }

    // The flag is set first, so a listener that asks IsInitialized during OnReady gets true. A
    // second call raises OnReady again.
    void Ready() {
        _isInitialized = true;
        OnReady.Raise();
    }

    // Clears the flag before raising, so a failure after Ready turns IsInitialized back to false
    // until Ready is called again.
    void Fail(const std::string& message) {
        _isInitialized = false;
        OnFailed.Raise(message);
    }
};

} // namespace Tovarin::MarketingSDK::Core::NativeAds
