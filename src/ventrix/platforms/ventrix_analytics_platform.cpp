/*
 * Turns the SDK's reports of levels, purchases and ads into Ventrix events. Level reports go to
 * the static `VentrixAdapter`, all others to the manager held by the marketing SDK. Impressions,
 * completed ads and failures each pass through one shared helper, which puts names in snake case
 * and, where there is revenue, keeps it from being negative; purchases and missed audio ads skip
 * these helpers and keep their text as given. An ad reported both as an impression and as a
 * success yields two events. Whatever the manager answers is ignored, so a caller does not learn
 * whether its report was kept.
 */
#include "ventrix/platforms/ventrix_analytics_platform.h"

#include "sdk/core/marketing_sdk.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/utilities/utils.h"
#include "sdk/core/ventrix/ventrix_manager.h"
#include "ventrix/adapter/ventrix_adapter.h"

namespace Tovarin::Ventrix::Events::Data {

// The strings are taken by value and moved into the members, so a caller that passes temporaries
// pays for no second copy.
AdImpressionReadyMessageData::AdImpressionReadyMessageData(std::string adName, Sdk::AdType adType, double cpm,
                                                           std::string cpmCurrency, std::string network,
                                                           std::string placementId, std::string screenName)
    : AdName(std::move(adName)), AdType(adType), Cpm(cpm), CpmCurrency(std::move(cpmCurrency)),
      Network(std::move(network)), PlacementId(std::move(placementId)), ScreenName(std::move(screenName)) {}

// Ties each key to its member. A member can be renamed without changing the key, and a new member
// stays out of the mapping until it gets a line here.
void AdImpressionReadyMessageData::MapFields(Sdk::Ventrix::Events::Data::RecordFields& fields) {
    fields.Map("ad_name", AdName);
    // Mapped as a number, so the values of the `AdType` enumerators are part of the data:
    // renumbering them would change the meaning of events.
    fields.MapAsNumber("ad_type", AdType);
    fields.Map("cpm", Cpm);
    fields.Map("cpm_currency", CpmCurrency);
    fields.Map("network", Network);
    fields.Map("placement_id", PlacementId);
    fields.Map("screen_name", ScreenName);
}

} // namespace Tovarin::Ventrix::Events::Data

namespace Tovarin::MarketingSDK::Production::Analytics {
namespace {

using Sdk::AdType;
using Sdk::Utilities::Utils::ToSnakeCase;

// Attached to the revenue of impressions and completed ads alike. No amount is converted in this
// code.
constexpr const char* Currency = "usd";

// Asked for anew at each use instead of being kept. The SDK must already have its Ventrix manager
// when a report arrives, since the pointer is dereferenced directly.
Sdk::Ventrix::VentrixManager& Manager() {
    return *Sdk::MarketingSDK::Ventrix();
}

// The test follows the conversion, so an origin of which the conversion leaves nothing also
// becomes "default", not just one that was empty from the start.
std::string AdName(const std::string& origin) {
    const std::string name = ToSnakeCase(origin);
    return name.empty() ? "default" : name;
}

/// Services report an unknown revenue as a negative one.
double Cpm(double revenue) {
    // -1 becomes 0 and 0.02 stays 0.02. With 0.0 as the first argument a NaN also ends as 0,
    // because `std::max` returns its first argument when the comparison is false.
    return std::max(0.0, revenue);
}

// Only the ad's name has a fallback; the screen is put in snake case and may stay empty.
void SendImpression(AdType adType, const std::string& origin, const std::string& gameScreen,
                    const Sdk::Ads::AdInfo& adInfo) {
    Manager().SendAdImpressionEvent(AdName(origin), adType, Cpm(adInfo.Revenue), Currency, adInfo.NetworkName,
                                    adInfo.Placement, ToSnakeCase(gameScreen));
}

// Takes revenue, network and placement one by one rather than an `AdInfo`, because audio ads bring
// theirs in a different type.
void SendAdSuccess(const std::string& logType, AdType adType, const std::string& origin, const std::string& gameScreen,
                   double revenue, const std::string& network, const std::string& placementId) {
    const auto message = std::make_shared<Tovarin::Ventrix::Events::Data::AdImpressionReadyMessageData>(
        AdName(origin), adType, Cpm(revenue), Currency, network, placementId, ToSnakeCase(gameScreen));
    // Uses the general `SendEvent`, with the message wrapped in a log record whose type is the
    // caller's `logType`.
    Manager().SendEvent(Sdk::Ventrix::Data::LogData(logType, message));
}

// A template because ad failures and audio playback results are separate enums. Either must be a
// described enum, as its enumerator's name is looked up.
template <Engine::DescribedEnum Reason>
void SendAdError(const std::string& logType, AdType adType, const std::string& origin, Reason reason) {
    // The reason goes out twice, as name and as number: an enumerator `NotReady` with the value 3
    // would give "not_ready" and 3. The origin has no "default" here, unlike in `AdName`.
    Manager().SendAdErrorEvent(logType, {ToSnakeCase(Engine::EnumName(reason)), static_cast<std::int64_t>(reason),
                                         adType, ToSnakeCase(origin)});
}

} // namespace

// The user id is read once, at construction. Later changes reach this object only through
// `AssignUserId`.
VentrixAnalyticsPlatform::VentrixAnalyticsPlatform(const Engine::Ref<Engine::Component>& monoHandler,
                                                   Sdk::Settings& settings)
    : AnalyticsPlatformBase(monoHandler, settings), _userId(Sdk::Utilities::UserUtils::UserId()) {}

void VentrixAnalyticsPlatform::LogLevelEvent(int levelProgressIndex, const std::string& levelID,
                                             Sdk::Analytics::LevelStatus status, std::optional<float> time,
                                             const std::optional<Sdk::Parameters>& /*parameters*/) {
    // The adapter wants the status before the level's id, unlike this method. The extra parameters
    // are dropped.
    VentrixAdapter::SendLevelEvent(levelProgressIndex, status, levelID, time);
}

void VentrixAnalyticsPlatform::LogBannerAdImpressionEvent(const std::string& /*adPlatformID*/,
                                                          const std::string& /*adUnitID*/,
                                                          const std::string& gameScreen,
                                                          const Sdk::Ads::AdInfo& adInfo) {
    // A banner report names no origin, so the screen serves as both: an empty screen gives the ad
    // name "default".
    SendImpression(AdType::Banner, gameScreen, gameScreen, adInfo);
}

void VentrixAnalyticsPlatform::LogInterstitialAdShowFailedEvent(const std::string& /*adPlatformID*/,
                                                                const std::string& /*adUnitID*/,
                                                                const std::string& origin,
                                                                const std::string& /*gameScreen*/,
                                                                Sdk::Ads::AdFailReason adFailReason) {
    // Rewarded ads use the same log type; the ad type in the message tells the two apart.
    SendAdError("ad_error", AdType::Interstitial, origin, adFailReason);
}

void VentrixAnalyticsPlatform::LogInterstitialAdImpressionEvent(const std::string& /*adPlatformID*/,
                                                                const std::string& /*adUnitID*/,
                                                                const std::string& origin,
                                                                const std::string& gameScreen,
                                                                const Sdk::Ads::AdInfo& adInfo) {
    SendImpression(AdType::Interstitial, origin, gameScreen, adInfo);
}

void VentrixAnalyticsPlatform::LogInterstitialAdImpressionSuccessEvent(const std::string& origin,
                                                                       const std::string& gameScreen,
                                                                       const Sdk::Ads::AdInfo& adInfo) {
    // Sent besides the impression event, not in place of it, and with the same name, price and
    // screen rules.
    SendAdSuccess("ad_success", AdType::Interstitial, origin, gameScreen, adInfo.Revenue, adInfo.NetworkName,
                  adInfo.Placement);
}

void VentrixAnalyticsPlatform::LogRewardedAdShowFailedEvent(const std::string& /*adPlatformID*/,
                                                            const std::string& /*adUnitID*/, const std::string& origin,
                                                            const std::string& /*gameScreen*/,
                                                            Sdk::Ads::AdFailReason adFailReason) {
    SendAdError("ad_error", AdType::Rewarded, origin, adFailReason);
}

void VentrixAnalyticsPlatform::LogRewardedAdImpressionEvent(const std::string& /*adPlatformID*/,
                                                            const std::string& /*adUnitID*/, const std::string& origin,
                                                            const std::string& gameScreen,
                                                            const Sdk::Ads::AdInfo& adInfo) {
    SendImpression(AdType::Rewarded, origin, gameScreen, adInfo);
}

void VentrixAnalyticsPlatform::LogRewardedAdImpressionSuccessEvent(const std::string& origin,
                                                                   const std::string& gameScreen,
                                                                   const Sdk::Ads::AdInfo& adInfo) {
    SendAdSuccess("ad_success", AdType::Rewarded, origin, gameScreen, adInfo.Revenue, adInfo.NetworkName,
                  adInfo.Placement);
}

void VentrixAnalyticsPlatform::LogPurchaseEvent(const std::string& productName, const std::string& productId,
                                                const std::string& productType, const std::string& receiptInfo,
                                                double price, const std::string& localCurrency, double localPrice,
                                                const std::string& gameScreen, std::optional<bool> duplicateReceipt) {
    // The price moves ahead of the receipt compared with this method's own order. Local currency
    // and price are plain values here, so they are handed on even when empty or 0.
    Manager().SendIAPEvent(productName, productId, productType, price, receiptInfo, localCurrency, localPrice,
                           duplicateReceipt, gameScreen);
}

void VentrixAnalyticsPlatform::LogAudioAdMissedOpportunityEvent(const std::string& origin,
                                                                const std::string& gameScreen, Sdk::AdType adType,
                                                                const std::string& network,
                                                                const std::string& placementId,
                                                                const std::string& reason) {
    // The braces fill the message by position, with the screen after the placement and the reason
    // last. Most values are strings, so a wrong order would compile.
    Manager().SendAudioAdMissedOpportunityEvent("audio_ad_missed",
                                                {origin, adType, network, placementId, gameScreen, reason});
}

void VentrixAnalyticsPlatform::LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen,
                                                          Sdk::AdType adType, const std::string& network,
                                                          const std::string& placementId,
                                                          const Sdk::AudioAds::AudioAdInfo& adInfo) {
    // The estimated revenue takes the place of `AdInfo::Revenue` and is likewise raised to 0 when
    // negative. The caller supplies the ad type, which the other ad methods fix themselves.
    SendAdSuccess("audio_ad_success", adType, origin, gameScreen, adInfo.EstimatedRevenue, network, placementId);
}

void VentrixAnalyticsPlatform::LogAudioAdCompletedFail(const std::string& origin, const std::string& /*gameScreen*/,
                                                       Sdk::AdType adType, const std::string& /*network*/,
                                                       const std::string& /*placementId*/,
                                                       Sdk::AudioAds::AudioAdPlaybackResult result,
                                                       const Sdk::AudioAds::AudioAdInfo& /*adInfo*/) {
    // Whatever result arrives is logged as an error; its value is not examined, so the choice of
    // this method is what marks a failure. Screen, network and placement are left out, as
    // `SendAdError` has no place for them.
    SendAdError("audio_ad_error", adType, origin, result);
}

} // namespace Tovarin::MarketingSDK::Production::Analytics
