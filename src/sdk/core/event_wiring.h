#pragma once

#include "engine/core/ref.h"
#include "sdk/core/ads/ad_info.h"

#include <optional>

namespace Tovarin::MarketingSDK::Core {

/// Connects the managers, which do not know each other: what the ad, consent, attribution and remote-config managers
/// report becomes calls on analytics and attribution. It listens from its construction, for which every manager must
/// exist.
class EventWiring : public Engine::Tracked {
public:
    EventWiring();

    /// Whether an impression count is a milestone worth reporting. They thin out as the count grows.
    static bool CanSendVideoCount(int count);
    static bool CanSendBannerCount(int count);

private:
    void WireBanners();
    void WireInterstitials();
    void WireRewarded();
    void WireAdTotals();
    void WireNativeAds();
    void WireConsent();
    void WireRemoteConfig();
    void WireHelpDesk();

    void RewardedShowFailed(const std::string& platformId, const std::string& adUnit, const std::string& origin,
                            const std::string& gameScreen, Ads::AdFailReason reason);
    bool CanTrackRewardedMissedOpportunity() const;

    /// In game time.
    std::optional<double> _lastRewardedMissedOpportunityTime;
};

} // namespace Tovarin::MarketingSDK::Core
