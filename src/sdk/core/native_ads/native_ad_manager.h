/*
 * Declares the front for native ads: calls go down to a platform that the manager owns, and the
 * platform's events come up through events of the same names. The manager keeps no ad state of its
 * own, so queries such as IsInitialized and GetPlaybackFullness ask the platform each time.
 */
#pragma once

#include "sdk/core/manager_base.h"
#include "sdk/core/native_ads/native_ad_platform_base.h"

namespace Tovarin::MarketingSDK::Core::NativeAds {

/// Drives the native-ad platform and raises its events again.
class NativeAdManager : public ManagerBase {
public:
    // Must equal the name under which the dummy platform is registered, since IsDummy compares it
    // with the platform's TypeName.
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.NativeAds.DummyNativeAdPlatform";

    Engine::Event<const std::string& /*message*/> OnUserMessageAdded;
    Engine::Event<const std::string& /*channelName*/> OnChannelImpressionEarned;
    Engine::Event<const std::string& /*channelName*/> OnChannelEmpty;
    Engine::Event<const std::string& /*channelName*/> OnChannelPlaybackStarted;
    Engine::Event<const std::string& /*channelName*/> OnChannelPlaybackCompleted;
    Engine::Event<> OnReady;
    Engine::Event<const std::string& /*message*/> OnFailed;
    Engine::Event<> OnPlaybackStarted;
    Engine::Event<> OnPlaybackEmpty;

    NativeAdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;

    std::string PlatformID() const { return _platform->PlatformID(); }
    bool IsDummy() const { return _platform->TypeName() == DummyPlatformTypeName; }
    bool IsInitialized() const { return _platform->IsInitialized(); }

    void PlayFallbackIfNeeded();
    void PlayDefaultClip();
    void ResetTags(const std::string& tags, const std::string& channelName);
    void Resync(const std::string& channelName);
    float GetPlaybackFullness(const std::string& channelName) const {
        return _platform->GetPlaybackFullness(channelName);
    }

private:
    // Declared after the events, so it is destroyed before them. The methods use it without a null
    // check, so the constructor must have obtained a platform.
    std::unique_ptr<NativeAdPlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::NativeAds
