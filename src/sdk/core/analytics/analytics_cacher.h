#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

/// Holds the calls meant for a platform that has not started yet. When it is full, further calls are dropped.
class AnalyticsCacher {
public:
    static constexpr std::size_t MaxRecordCount = 8192;

    /// One call, with its arguments bound.
    struct CacheData {
        const char* methodName;
        std::function<void(AnalyticsPlatformBase&)> call;

        /// A failure is logged and goes no further.
        void ApplyTo(AnalyticsPlatformBase& platform) const;
    };

    void AddMethodToCache(CacheData data);
    /// Makes the calls in the order they came.
    void ApplyCachedDataToPlatform(AnalyticsPlatformBase& platform) const;

private:
    std::vector<CacheData> _cacheDataList;
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
