/*
 * Reports ad, purchase and revenue events to AppsFlyer and keeps the conversion data that it sends
 * back. Initialize sets up the SDK and hands it a receiver object, whose success event fills
 * _appTrackingConversionData. The ad events pass through TrackAdEvent to TrackEvent, which drops
 * them until Initialize has finished. Ad revenue is checked against the table of mediators and
 * then goes out in two forms, as an ordinary event and through the SDK's own ad revenue call.
 */
#include "sdk/adapters/appsflyer/appsflyer_app_tracking_platform.h"

#include "engine/core/text.h"
#include "engine/platform/json.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"
#include "sdk/core/utilities/utils.h"

namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer {
namespace {

namespace SDKLog = Core::SDKLog;
using Engine::ToLower;
using MediationNetwork = AppsFlyerSdk::MediationNetwork;

// Names the receiver's object and is also what getConversionData is given, so the two have to stay
// the same.
constexpr const char* ReceiverName = "AppsflyerConversionEventHandler";
// Both ad revenue reports state this currency, and no amount is converted, so callers must pass
// revenue in it.
constexpr const char* AdCurrency = "USD";

/// One ad platform, by our name for it and by the service's two.
struct Mediator {
    std::string_view platformID;
    const char* mediatedNetworkName;
    MediationNetwork network;
};

// A mediation platform has to be listed here before TrackAdRevenueEvent accepts it.
constexpr Mediator Mediators[] = {
    {"Applovin MAX", "applovin_max_sdk", MediationNetwork::AppsFlyerAdRevenueMediationNetworkTypeApplovinMax},
    {"IronSource", "ironsource_sdk", MediationNetwork::AppsFlyerAdRevenueMediationNetworkTypeIronSource},
};

// Turns "Some Network" into "some_network". Spaces must be replaced before whitespace is removed,
// or the words would run together; the removal then only meets other kinds, such as tabs.
std::string GetNetworkName(const std::string& name) {
    std::string lower = ToLower(name);
    std::ranges::replace(lower, ' ', '_');
    return Core::Utilities::GenericUtilities::RemoveWhitespace(lower);
}

// Rounds to a fixed five places: 4.99 becomes "4.99000" and 0.0123456 becomes "0.01235". The
// format ignores the locale, so the separator is a point everywhere.
std::string FiveDecimals(double amount) {
    return fmt::format("{:.5f}", amount);
}

/// Throws a JsonError unless the text is a JSON object.
Core::AnyMap CallbackStringToDictionary(const std::string& text) {
    const Engine::Json json = Engine::ParseJson(text, "conversionData");
    if (!json.is_object()) {
        throw Engine::JsonError("conversionData: expected an object");
    }

    const Core::Parameters members = Core::ToParameters(json);
    return {members.begin(), members.end()};
}

// Serves the log line about received conversion data, which masks the result.
std::string ToJsonText(const Core::AppTracking::AppTrackingConversionData& data) {
    return Engine::ToJsonText({{"Id", data.Id},
                               {"Name", data.Name},
                               {"NetworkName", data.NetworkName},
                               {"CampaignName", data.CampaignName},
                               {"AdSetName", data.AdSetName},
                               {"AdName", data.AdName},
                               {"IsOrganic", data.IsOrganic}});
}

} // namespace

// One ad's revenue with its mediator already looked up, so that both reports work from the same
// values. It holds its own copies of the strings.
struct AppsflyerAppTrackingPlatform::AdRevenue {
    Mediator mediator;
    double revenue;
    std::string networkName;
    std::string adUnitId;
    std::string placement;
    std::string adType;
};

AppsflyerAppTrackingPlatform::AppsflyerAppTrackingPlatform(const Engine::Ref<Engine::Component>& monoHandler,
                                                           Core::Settings& settings,
                                                           const ConsentManager& dataCollectionManager,
                                                           std::shared_ptr<AppsFlyerSdk> sdk)
    : AppTrackingPlatformBase(monoHandler, settings, dataCollectionManager), _sdk(std::move(sdk)),
      _appsflyerDevKey(settings.SDKConfigs.AppsflyerDevKey), _appsflyerAppID(settings.SDKConfigs.AppsflyerAndroidAppID),
      _appsflyerIsDebug(settings.LogLevel == Core::LogLevel::Debug) {
    // These are the event names as they are sent, so changing one starts a separate event on the
    // service's side.
    _interstitialClickEventToken = "qv_inter_click";
    _interstitialImpressionEventToken = "qv_inter_imp";
    _interstitialMissedOpportunityEventToken = "qv_inter_miss_opp";
    _rewardedImpressionEventToken = "qv_rew_imp";
    _rewardedMissedOpportunityEventToken = "qv_rew_miss_opp";
    _bannerImpressionEventToken = "qv_banner_imp";
}

std::optional<Core::AppTracking::AppTrackingConversionData>
AppsflyerAppTrackingPlatform::AppTrackingConversionData() const {
    // The answer comes through the receiver, not from this call. What is returned is whatever the
    // success handler has stored by then, so it is empty until a reply has been parsed.
    _sdk->getConversionData(ReceiverName);
    return _appTrackingConversionData;
}

// Without a key or an app id this only logs a warning and leaves _isInitialized false. No
// exception tells the caller, and TrackEvent then goes on dropping what it is given.
void AppsflyerAppTrackingPlatform::Initialize(bool dataSharable) {
    if (_appsflyerDevKey.empty()) {
        SDKLog::Warning("Appsflyer, Appsflyer Dev Key not set canceling initialization.", __func__);
        return;
    }
    if (_appsflyerAppID.empty()) {
        SDKLog::Warning("Appsflyer, Appsflyer App Id not set canceling initialization.", __func__);
        return;
    }

    // The receiver is created and subscribed while the arguments are evaluated, so it is listening
    // before the SDK learns of it.
    _sdk->initSDK(_appsflyerDevKey, _appsflyerAppID, CreateAppsflyerConversionHandlerGameObject());
    _sdk->setIsDebug(_appsflyerIsDebug);
    _sdk->startAdRevenue();
    _sdk->setAdRevenueIsDebug(_appsflyerIsDebug);

    // Anonymous from the start when the consent that the manager hands over is refused.
    DataSharableChanged(dataSharable);
    // Comes after the debug and consent settings, so that they already hold when the SDK starts.
    _sdk->startSDK();

    // Set last, because it lets TrackEvent and TrackAdRevenueEvent through to an SDK that has to
    // be running.
    _isInitialized = true;
    SDKLog::Info("Appsflyer, app tracking initialized.", __func__);
}

void AppsflyerAppTrackingPlatform::TrackInterstitialClickEvent() {
    TrackAdEvent("interstitial click", _interstitialClickEventToken, __func__);
}

void AppsflyerAppTrackingPlatform::TrackInterstitialImpressionEvent() {
    TrackAdEvent("interstitial impression", _interstitialImpressionEventToken, __func__);
}

void AppsflyerAppTrackingPlatform::TrackInterstitialFifthEvent(int count) {
    // The count is part of the event's name, not a value: a count of 5 sends
    // "interstitial_count_5". It is not checked for being a multiple of five, so the caller
    // decides when an event is due.
    TrackAdEvent("interstitial fifth impression", fmt::format("interstitial_count_{}", count), __func__);
}

void AppsflyerAppTrackingPlatform::TrackInterstitialMissedOpportunityEvent() {
    TrackAdEvent("interstitial missed opportunity", _interstitialMissedOpportunityEventToken, __func__);
}

void AppsflyerAppTrackingPlatform::TrackRewardedImpressionEvent() {
    TrackAdEvent("rewarded impression", _rewardedImpressionEventToken, __func__);
}

void AppsflyerAppTrackingPlatform::TrackRewardedFifthEvent(int count) {
    TrackAdEvent("rewarded fifth impression", fmt::format("rewarded_count_{}", count), __func__);
}

void AppsflyerAppTrackingPlatform::TrackRewardedMissedOpportunityEvent() {
    TrackAdEvent("rewarded missed opportunity", _rewardedMissedOpportunityEventToken, __func__);
}

void AppsflyerAppTrackingPlatform::TrackBannerImpressionEvent() {
    // A single banner impression sends nothing; the banner event that reaches the service is the
    // one from TrackBannerFifteenthEvent.
    SDKLog::Info("Appsflyer, not track banner impression event.", __func__);
}

void AppsflyerAppTrackingPlatform::TrackBannerFifteenthEvent(int count) {
    // A count of 15 is sent as "banner_count_15", so every count is an event of its own.
    TrackAdEvent("banner fifteenth impression", fmt::format("banner_count_{}", count), __func__);
}

void AppsflyerAppTrackingPlatform::TrackEvent(const std::string& eventKey,
                                              const std::optional<Core::StringMap>& values) {
    // Events that come too early are dropped without a log line and are not kept for later.
    if (!_isInitialized) {
        return;
    }

    // Only an event without any map counts one; an empty map is sent as it is.
    _sdk->sendEvent(eventKey,
                    values ? Core::Parameters(values->begin(), values->end()) : Core::Parameters{{"af_quantity", "1"}});
    SDKLog::Info("Appsflyer, track event with token '" + eventKey + "' sent.", __func__);
}

void AppsflyerAppTrackingPlatform::TrackAdRevenueEvent(const std::string& platformID, double revenue,
                                                       const std::string& networkName, const std::string& adUnitId,
                                                       const std::string& placement, const std::string& adType) {
    // The match is exact, including case: "IronSource" is found and "ironsource" is not. The
    // search comes before the check for initialization, so an unknown platform throws even while
    // nothing would be sent.
    const Mediator* mediator = std::ranges::find(Mediators, platformID, &Mediator::platformID);
    if (mediator == std::end(Mediators)) {
        throw Engine::Error("Undefined Ad Platform ID.");
    }

    if (_isInitialized) {
        const AdRevenue ad{*mediator, revenue, networkName, adUnitId, placement, adType};
        // The same revenue goes out twice by intent of this call, under different names, so sums
        // over both forms would count it double.
        TrackAdRevenueAsAdRevenue(ad);
        TrackAdRevenueAsAfAdRevenue(ad);
    }
}

void AppsflyerAppTrackingPlatform::TrackPurchaseRevenueEvent(const std::string& productId,
                                                             const std::string& productType, double revenue,
                                                             const std::string& currency,
                                                             const std::string& transactionId) {
    // Values are sent as text: "usd" becomes "USD", and 4.99 becomes "4.99000". The quantity is
    // fixed at one, so `revenue` stands for the whole purchase.
    Core::Parameters values = {{"af_currency", Engine::ToUpper(currency)},
                               {"af_revenue", FiveDecimals(revenue)},
                               {"af_quantity", "1"},
                               {"af_content_type", Core::Utilities::Utils::ToSnakeCase(productType)},
                               {"af_content_id", productId}};
    // A purchase without a transaction id leaves the order id out instead of sending an empty one.
    if (!transactionId.empty()) {
        values.emplace_back("af_order_id", transactionId);
    }
    _sdk->sendEvent("af_purchase", values);
}

void AppsflyerAppTrackingPlatform::UpdateConversionValue(int /*conversionValue*/) {
    SDKLog::Info("Appsflyer, Appsflyer updates Conversion Value by itself", __func__);
}

Engine::Ref<AppsflyerConversionEventHandler>
AppsflyerAppTrackingPlatform::CreateAppsflyerConversionHandlerGameObject() {
    // The receiver hangs below the handler's object under the name that getConversionData passes.
    const auto receiver = _monoHandler->Object()->AddChild(ReceiverName)->Add<AppsflyerConversionEventHandler>();
    receiver->OnConversionDataSuccess.Subscribe(
        this, &AppsflyerAppTrackingPlatform::AppsflyerConversionHandler_OnConversionDataSuccess);
    // Only a successful conversion changes state; this and the two subscriptions below just log.
    // Their tags are written out because __func__ inside a lambda gives "operator()".
    receiver->OnConversionDataFail.Subscribe(this, [](const std::string& error) {
        SDKLog::Warning("Appsflyer conversion data error : " + error,
                        "AppsflyerConversionHandler_OnConversionDataFail");
    });
    receiver->OnAppOpenAttribution.Subscribe(this, [](const std::string& data) {
        SDKLog::Info("Appsflyer attribution data received successfully.\nattributionData : " + SDKLog::Mask(data),
                     "AppsflyerConversionHandler_OnAppOpenAttribution");
    });
    receiver->OnAppOpenAttributionFailure.Subscribe(this, [](const std::string& error) {
        SDKLog::Warning("Appsflyer attribution data error : " + error,
                        "AppsflyerConversionHandler_OnAppOpenAttributionFailure");
    });

    SDKLog::Info("Appsflyer game object created under MarketingSDK game object.", __func__);
    return receiver;
}

void AppsflyerAppTrackingPlatform::AppsflyerConversionHandler_OnConversionDataSuccess(
    const std::string& conversionData) {
    SDKLog::Info("Appsflyer conversion data received successfully.\nconversionData : " + SDKLog::Mask(conversionData),
                 __func__);

    Core::AnyMap values;
    try {
        // Text that is not JSON, or is JSON but no object, such as a list, ends here with a
        // warning. Conversion data from an earlier reply then stays as it was.
        values = CallbackStringToDictionary(conversionData);
    } catch (const Engine::JsonError& failure) {
        SDKLog::Warning(fmt::format("Appsflyer conversion data error : {}", failure.what()), __func__);
        return;
    }

    const auto text = [&values](const char* key) { return Core::ToString(values[key]); };
    // Replaces the whole record, so nothing of an earlier reply is mixed in. The id comes from
    // AppTrackingUserId and not from the reply. The status is compared in lower case, so "Organic"
    // counts as organic and "Non-organic" does not.
    _appTrackingConversionData = ConversionData{.Id = AppTrackingUserId(),
                                                .Name = "appsflyer",
                                                .NetworkName = text("media_source"),
                                                .CampaignName = text("campaign"),
                                                .AdSetName = text("adset"),
                                                .AdName = text("adgroup_id"),
                                                .IsOrganic = ToLower(text("af_status")) == "organic"};
    SDKLog::Info("_appTrackingConversionData : " + SDKLog::Mask(ToJsonText(*_appTrackingConversionData)), __func__);
}

// The tag is the caller's __func__, so the log names the public method instead of this helper. The
// first line is logged even before initialization; only the second, from TrackEvent, shows that
// the event was sent.
void AppsflyerAppTrackingPlatform::TrackAdEvent(std::string_view description, const std::string& eventKey,
                                                const char* tag) {
    SDKLog::Info(fmt::format("Appsflyer, Tracking {} event.", description), tag);
    // Passing no map, rather than an empty one, is what makes TrackEvent add a quantity of one.
    TrackEvent(eventKey, std::nullopt);
}

void AppsflyerAppTrackingPlatform::TrackAdRevenueAsAdRevenue(const AdRevenue& ad) {
    const std::string revenue = FiveDecimals(ad.revenue);
    const std::string network = GetNetworkName(ad.networkName);
    // Goes straight to the SDK, past the check in TrackEvent, so the caller must have made sure of
    // the initialization, as TrackAdRevenueEvent does. The revenue is text with five decimals
    // here, and the ad type is in lower case.
    _sdk->sendEvent("ad_revenue", {{"af_currency", AdCurrency},
                                   {"af_revenue", revenue},
                                   {"af_adrev_placement_id", ad.placement},
                                   {"ad_unit_id", ad.adUnitId},
                                   {"af_adrev_network_name", network},
                                   {"af_adrev_mediated_network_name", ad.mediator.mediatedNetworkName},
                                   {"af_adrev_ad_type", ToLower(ad.adType)}});

    SDKLog::Warning(fmt::format("Appsflyer, track revenue event with 'token : ad_revenue - platform: {}, revenue: {}, "
                                "network: {}, adUnit: {}, placement: {}, adType: {}' sent.",
                                ad.mediator.mediatedNetworkName, revenue, network, ad.adUnitId, ad.placement,
                                ad.adType),
                    __func__);
}

void AppsflyerAppTrackingPlatform::TrackAdRevenueAsAfAdRevenue(const AdRevenue& ad) {
    // Only the case changes here: "Some Network" becomes "some network" and keeps its space,
    // unlike the name in the ad_revenue event.
    const std::string network = ToLower(ad.networkName);
    SDKLog::Warning(fmt::format("Appsflyer, log ad revenue with Network Name: {}, Mediation Network: {}, Revenue: {}, "
                                "Ad Type: {}, Ad Unit: {}, Placement: {}, adType: {}' sent.",
                                network, Engine::EnumName(ad.mediator.network), ad.revenue, ad.adType, ad.adUnitId,
                                ad.placement, ad.adType),
                    __func__);

    // The revenue goes out as the unrounded number. The placement is put in lower case and the ad
    // type is left as given, the other way round from the ad_revenue event, so the two reports can
    // spell the same ad differently.
    _sdk->logAdRevenue(network, ad.mediator.network, ad.revenue, AdCurrency,
                       {{"ad_type", ad.adType}, {"ad_unit", ad.adUnitId}, {"placement", ToLower(ad.placement)}});
}

} // namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer
