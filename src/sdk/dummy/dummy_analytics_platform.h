#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::Analytics {

/// Is ready at once, and discards every report.
class DummyAnalyticsPlatform : public Core::Analytics::AnalyticsPlatformBase {
public:
    using AnalyticsPlatformBase::AnalyticsPlatformBase;

    Core::Analytics::AnalyticPlatform PlatformID() const override { return Core::Analytics::AnalyticPlatform::Dummy; }
    std::string UserId() const override { return {}; }
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::Analytics
