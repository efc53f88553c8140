/*
 * Describes one ad impression in a form common to both mediation services, along with the reasons
 * a show can fail. AdManager passes an AdInfo on with its impression events, and AdPlatform tells
 * a reader which set of fields to expect.
 */
#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::Ads {

enum class AdPlatform { ApplovinMax, IronSource };
// Boost.Describe knows just the names listed here, so a new enumerator has to be added to this
// list as well.
BOOST_DESCRIBE_ENUM(AdPlatform, ApplovinMax, IronSource)

enum class AdFailReason { Unknown, NotReady, DisplayFailed, Offline };
// AdManager gives NotReady for a missed show and DisplayFailed for one that closed without
// success.
BOOST_DESCRIBE_ENUM(AdFailReason, Unknown, NotReady, DisplayFailed, Offline)

/// One ad impression, as the mediation service reports it. Each service fills its own share of the fields.
struct AdInfo {
    AdInfo() = default;
    /// An impression of AdPlatform::ApplovinMax.
    AdInfo(std::string adUnitID, std::string adFormat, std::string networkName, std::string networkPlacement,
           std::string placement, std::string creativeID, double revenue, std::string revenuePrecision,
           Core::AdType adType);
    /// An impression of AdPlatform::IronSource.
    AdInfo(std::string auctionId, std::string adUnit, std::string country, std::string ab, std::string segmentName,
           std::string placement, std::string adNetwork, std::string instanceName, std::string instanceId,
           double revenue, std::string precision, double lifetimeRevenue, std::string encryptedCpm, int conversionValue,
           std::string allData, Core::AdType adType);

    std::string ToString() const;

    // The first constructor relies on this default. The field hides the enumeration of the same
    // name, hence the Ads:: in its type.
    Ads::AdPlatform AdPlatform = AdPlatform::ApplovinMax;
    std::string AdUnitID;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeID;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    Core::AdType AdType = AdType::Banner;
    std::string AuctionId;
    std::string Country;
    std::string Ab;
    std::string SegmentName;
    std::string InstanceName;
    std::string InstanceId;
    double LifetimeRevenue = 0.0;
    std::string EncryptedCPM;
    int ConversionValue = 0;
    std::string AllData;
};

} // namespace Tovarin::MarketingSDK::Core::Ads
