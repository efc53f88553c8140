/*
 * Sends events, user properties, purchases and ad reports to the Firebase analytics client. The
 * shared FirebaseSDKController runs the start and gives access to the client; when the start is
 * done, the platform sets its cohort property and reports itself finished. Purchases and ad
 * reports are first built as the SDK's own parameter lists and then take the same way as any event
 * with parameters, where Convert brings them to the client's types.
 */
#include "sdk/adapters/firebase/firebase_analytics_platform.h"

#include "engine/core/text.h"
#include "sdk/adapters/firebase/firebase_sdk_controller.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::FirebaseAnalytic::FirebaseAdapter {
namespace {

namespace SDKLog = Core::SDKLog;
using FirebaseCore::FirebaseAdapter::FirebaseSDKController;
using Parameter = FirebaseCore::AnalyticsClient::Parameter;

// Impressions also go out as "ad_impression_custom_1" to "ad_impression_custom_4"; a change here
// adds or removes event names.
constexpr int NumberedImpressionEvents = 4;

// Looked up on each call, so no reference to a client is kept here.
FirebaseCore::AnalyticsClient& Service() {
    return FirebaseSDKController::Client().Analytics();
}

// Brings a value to one of the three types that the client takes: whole numbers widen to 64 bits,
// and a float becomes a double.
struct ParameterValue {
    using Value = decltype(Parameter::value);

    Value operator()(int value) const { return std::int64_t{value}; }
    Value operator()(std::int64_t value) const { return value; }
    Value operator()(float value) const { return double{value}; }
    Value operator()(double value) const { return value; }
    // Takes all that has no overload above, as text. A bool lands here too and not in the int
    // overload, since it matches this template without a promotion.
    Value operator()(const auto& value) const { return Core::ToString(value); }
};

std::vector<Parameter> Convert(const Core::Parameters& parameters) {
    std::vector<Parameter> converted;
    for (const auto& [name, value] : parameters) {
        // An empty value has to be dropped before the visit, or the catch-all overload would try
        // to turn it into text. A list of "a" = 1 and an empty "b" gives just "a" = 1.
        if (!std::holds_alternative<std::monostate>(value)) {
            converted.push_back({name, std::visit(ParameterValue(), value)});
        }
    }
    return converted;
}

// The currency is fixed, so Revenue has to be in US dollars.
Core::Parameters ImpressionParameters(const Core::Ads::AdInfo& adInfo) {
    return {{"ad_platform", Engine::EnumName(adInfo.AdPlatform)},
            {"ad_source", adInfo.NetworkName},
            {"ad_unit_name", adInfo.AdUnitID},
            {"ad_format", adInfo.AdFormat},
            {"value", adInfo.Revenue},
            {"currency", "USD"},
            {"precision", adInfo.RevenuePrecision}};
}

} // namespace

std::string FirebaseAnalyticsPlatform::UserId() const {
    return FirebaseSDKController::InstallationsId();
}

void FirebaseAnalyticsPlatform::Initialize(bool dataSharable) {
    SDKLog::Info("Firebase, analytics starting SDK initialize.", __func__);
    FirebaseSDKController::Initialize(dataSharable, [this] { FirebaseSDKPostInitialize(); });
}

void FirebaseAnalyticsPlatform::DataSharableChanged(bool dataSharable) {
    FirebaseSDKController::DataSharableChanged(dataSharable);
}

void FirebaseAnalyticsPlatform::SetUserId(Text userId) {
    Service().SetUserId(userId);
}

void FirebaseAnalyticsPlatform::SetUserProperty(Text propertyName, Text value) {
    Service().SetUserProperty(propertyName, value);
}

void FirebaseAnalyticsPlatform::LogGenericEvent(Text key) {
    Service().LogEvent(key, {});
    SDKLog::Info("Firebase, log event with key '" + key + "' sent.", __func__);
}

void FirebaseAnalyticsPlatform::LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) {
    // There is no check for parameters here: with an empty list the event still goes out, carrying
    // its "value" alone.
    std::vector<Parameter> converted = Convert(parameters);
    converted.push_back({"value", double{value}});
    Service().LogEvent(key, converted);
    SDKLog::Info(fmt::format("Firebase, valued log event with key '{}' : value '{}' sent.", key, value), __func__);
}

void FirebaseAnalyticsPlatform::LogGenericEventWithParams(Text key, const Core::Parameters& parameters) {
    if (HasParameters(parameters, "Firebase", __func__)) {
        Service().LogEvent(key, Convert(parameters));
        SDKLog::Info("Firebase, parametered log event with key '" + key + "' sent.", __func__);
    }
}

void FirebaseAnalyticsPlatform::LogPurchaseEvent(Text /*productName*/, Text productId, Text productType,
                                                 Text /*receiptInfo*/, double /*price*/, Text localCurrency,
                                                 double localPrice, Text /*gameScreen*/,
                                                 std::optional<bool> /*duplicateReceipt*/) {
    // Looks for the word anywhere and in any case: "Monthly_Subscription" counts, "Consumable"
    // does not.
    const bool isSubscription = Engine::ToLower(productType).find("subscription") != std::string::npos;
    // The value and the currency are both the local ones and belong together; the dollar-free
    // price argument is not sent. The quantity is 1 for each purchase.
    LogGenericEventWithParams("in_app_purchase_custom", {{"product_id", productId},
                                                         {"value", localPrice},
                                                         {"currency", localCurrency},
                                                         {"quantity", 1},
                                                         {"subscription", isSubscription}});
}

void FirebaseAnalyticsPlatform::FirebaseSDKPostInitialize() {
    // Set before the finish is reported, so that events logged in answer to it find the property
    // in place.
    SetUserProperty("ABTestCohort", _settings.SDKConfigs.ABTestCohort);
    InitializeFinished();
    SDKLog::Info("Firebase, analytics initialized.", __func__);
}

// One impression becomes six events with the same parameters: the plain one, the custom one and
// the four numbered ones. Adding up revenue over all these names would count it six times.
void FirebaseAnalyticsPlatform::LogAdImpression(const AdInfo& adInfo) {
    const Core::Parameters parameters = ImpressionParameters(adInfo);
    LogGenericEventWithParams("ad_impression", parameters);
    LogGenericEventWithParams("ad_impression_custom", parameters);
    for (int number = 1; number <= NumberedImpressionEvents; ++number) {
        LogGenericEventWithParams(fmt::format("ad_impression_custom_{}", number), parameters);
    }
}

void FirebaseAnalyticsPlatform::LogAdSuccess(const AdInfo& adInfo) {
    LogGenericEventWithParams("ad_success", ImpressionParameters(adInfo));
}

} // namespace Tovarin::MarketingSDK::FirebaseAnalytic::FirebaseAdapter
