/*
 * Reports an ad impression to the back end as a GET request whose query holds the ad's details.
 * SendImpressionToServer drives the attempts; for each one CallService builds the address, sends
 * it and passes back a yes or no, for which the routine waits.
 */
#include "sdk/adapters/ironsource/impression_report.h"

#include "engine/platform/config.h"
#include "engine/platform/device_info.h"
#include "sdk/adapters/ironsource/ironsource_ad_platform.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/utilities/security_utils.h"
#include "sdk/core/utilities/tovarin_http_client.h"
#include "sdk/core/utilities/user_utils.h"

namespace Tovarin::MarketingSDK::Ad::Ironsource {
namespace {

namespace SDKLog = Core::SDKLog;
using namespace Core::Utilities;
using Core::Ads::AdInfo;

// An impression gets up to three requests of at most ten seconds each, with a pause of a minute
// after a failed one.
constexpr int ReportAttempts = 3;
constexpr int ReportTimeoutSeconds = 10;
constexpr float ReportRetrySeconds = 60.0F;

std::string ReportUrl(const AdInfo& adInfo) {
    // The token is made from the auction's id, which is sent along with it. Fifteen significant
    // digits keep small revenues exact: 0.0125 is written as "0.0125".
    const std::pair<const char*, std::string> query[] = {
        {"token", SecurityUtils::GenerateToken(adInfo.AuctionId)},
        {"auction_id", adInfo.AuctionId},
        {"ad_unit", adInfo.AdUnitID},
        {"ad_network", adInfo.NetworkName},
        {"instance_name", adInfo.InstanceName},
        {"instance_id", adInfo.InstanceId},
        {"country", adInfo.Country},
        {"placement", adInfo.Placement},
        {"revenue", fmt::format("{:.15G}", adInfo.Revenue)},
        {"precision", adInfo.RevenuePrecision},
        {"ab", adInfo.Ab},
        {"segment_name", adInfo.SegmentName},
        {"lifetime_revenue", fmt::format("{:.15G}", adInfo.LifetimeRevenue)},
        {"encrypted_cpm", adInfo.EncryptedCPM},
        {"package_name", Engine::DeviceInfo::Current().appIdentifier},
        {"platform", IronSourceAdPlatform::GetPlatform()},
        {"ts", IronSourceAdPlatform::GetTimestamp()},
        {"user_id", UserUtils::UserId()},
        {"idfa", UserUtils::AdvertisingId()},
        {"idfv", UserUtils::GetVendorId()},
    };

    std::string url = ImpressionReportEndpoint();
    for (const auto& [key, value] : query) {
        // Looked up anew for each pair, so an endpoint may bring a query of its own. Without one,
        // the token gets '?' and the rest get '&'; with one, they all get '&'. Values are escaped,
        // keys are not.
        const char separator = url.find('?') == std::string::npos ? '?' : '&';
        url += fmt::format("{}{}={}", separator, key, Engine::Http::Escape(value));
    }
    return url;
}

} // namespace

std::string ImpressionReportEndpoint() {
    return Engine::Config::Text("endpoints.json", "impressionUrl");
}

// Takes the ad's details by value, because the routine goes on after its caller has returned and a
// reference would be left dangling.
Engine::Routine IronSourceAdPlatform::SendImpressionToServer(AdInfo adInfo) {
    for (int attempt = 0; attempt < ReportAttempts; ++attempt) {
        // Shared, because the answer may come after this routine has been stopped.
        const auto isSuccess = std::make_shared<std::optional<bool>>();
        CallService(adInfo, [isSuccess](bool outcome) { *isSuccess = outcome; });
        co_await Engine::Until([&isSuccess] { return isSuccess->has_value(); });

        // The first star reaches the shared optional, the second its value, which the wait above
        // has made sure of.
        if (**isSuccess) {
            co_return;
        }
        co_await Engine::Seconds(ReportRetrySeconds);
    }
}

void IronSourceAdPlatform::CallService(const AdInfo& adInfo, std::function<void(bool)> onComplete) {
    // The log tag is spelled out because `__func__` inside a lambda gives the name of its call
    // operator.
    const auto finish = [onComplete = std::move(onComplete)](const TovarinHttpClientResponse& response) {
        const bool isSuccess = response.result == TovarinHttpClientResponse::Result::Success;
        if (isSuccess) {
            SDKLog::Info("AdInfo successfully sent to tovarin server.", "CallService");
        } else {
            SDKLog::Error("Error message: " + response.error + ", Error type: " + Engine::EnumName(response.result),
                          "CallService");
        }
        // Has to be called for failures too, since the waiting routine goes on only when an
        // outcome has been set.
        onComplete(isSuccess);
    };
    // The address is built for each attempt, so a retry carries a fresh timestamp.
    TovarinHttpClient::Get(ReportUrl(adInfo), finish, ReportTimeoutSeconds);
}

std::string IronSourceAdPlatform::GetPlatform() {
    return DeviceUtils::GetRuntimePlatform();
}

std::string IronSourceAdPlatform::GetTimestamp() {
    return std::to_string(Engine::Calendar::UnixSeconds());
}

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
