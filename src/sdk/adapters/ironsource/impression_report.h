#pragma once

#include <string>

namespace Tovarin::MarketingSDK::Ad::Ironsource {

/// Where each interstitial and rewarded impression is reported to our back end; empty when the build names no such
/// place, and then no report is made. The report's routine, its attempts and its address are the static part of
/// `IronSourceAdPlatform`, and live in this unit's source.
std::string ImpressionReportEndpoint();

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
