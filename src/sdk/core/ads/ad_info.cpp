/*
 * Fills an AdInfo from the values of either mediation service and prints it as one line of text.
 * The two constructors set different fields and leave the rest at the defaults in the header.
 */
#include "sdk/core/ads/ad_info.h"

#include <fmt/format.h>

namespace Tovarin::MarketingSDK::Core::Ads {

// AdPlatform is not set here and keeps its default, ApplovinMax. The auction, country and instance
// fields stay empty, and LifetimeRevenue stays 0.
AdInfo::AdInfo(std::string adUnitID, std::string adFormat, std::string networkName, std::string networkPlacement,
               std::string placement, std::string creativeID, double revenue, std::string revenuePrecision,
               Core::AdType adType)
    : AdUnitID(std::move(adUnitID)), AdFormat(std::move(adFormat)), NetworkName(std::move(networkName)),
      NetworkPlacement(std::move(networkPlacement)), Placement(std::move(placement)), CreativeID(std::move(creativeID)),
      Revenue(revenue), RevenuePrecision(std::move(revenuePrecision)), AdType(adType) {}

// Some values land under a shared name: adUnit in AdUnitID, adNetwork in NetworkName, precision in
// RevenuePrecision. AdFormat, NetworkPlacement and CreativeID stay empty. Most arguments are
// strings, so two swapped ones still compile.
AdInfo::AdInfo(std::string auctionId, std::string adUnit, std::string country, std::string ab, std::string segmentName,
               std::string placement, std::string adNetwork, std::string instanceName, std::string instanceId,
               double revenue, std::string precision, double lifetimeRevenue, std::string encryptedCpm,
               int conversionValue, std::string allData, Core::AdType adType)
    : AdPlatform(AdPlatform::IronSource), AdUnitID(std::move(adUnit)), NetworkName(std::move(adNetwork)),
      Placement(std::move(placement)), Revenue(revenue), RevenuePrecision(std::move(precision)), AdType(adType),
      AuctionId(std::move(auctionId)), Country(std::move(country)), Ab(std::move(ab)),
      SegmentName(std::move(segmentName)), InstanceName(std::move(instanceName)), InstanceId(std::move(instanceId)),
      LifetimeRevenue(lifetimeRevenue), EncryptedCPM(std::move(encryptedCpm)), ConversionValue(conversionValue),
      AllData(std::move(allData)) {}

// Values are matched to labels by position alone, so both lists must change together. AdFormat,
// NetworkPlacement, CreativeID and AllData are not printed.
std::string AdInfo::ToString() const {
    return fmt::format("Platform: {}, AuctionId: {}, AdUnitID: {}, Country: {}, Ab: {}, SegmentName: {}, Placement: "
                       "{}, NetworkName: {}, InstanceName: {}, InstanceId: {}, Revenue: {}, RevenuePrecision: {}, "
                       "LifetimeRevenue: {}, EncryptedCPM: {}, ConversionValue: {}, AdType: {}",
                       Engine::EnumName(AdPlatform), AuctionId, AdUnitID, Country, Ab, SegmentName, Placement,
                       NetworkName, InstanceName, InstanceId, Revenue, RevenuePrecision, LifetimeRevenue, EncryptedCPM,
                       ConversionValue, Engine::EnumName(AdType));
}

} // namespace Tovarin::MarketingSDK::Core::Ads
