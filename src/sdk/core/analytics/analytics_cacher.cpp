/*
 * Holds analytics calls up to a limit and makes them later on a platform one by one, logging a
 * call that fails and going on with the next.
 */
#include "sdk/core/analytics/analytics_cacher.h"

#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

void AnalyticsCacher::CacheData::ApplyTo(AnalyticsPlatformBase& platform) const {
    try {
        call(platform);
    } catch (const std::exception& error) {
        SDKLog::Error(fmt::format("platform:{} - method:{} -> {}", Engine::EnumName(platform.PlatformID()), methodName,
                                  error.what()),
                      "ApplyCachedDataToPlatform");
    }
}

void AnalyticsCacher::AddMethodToCache(CacheData data) {
    // A full list keeps the oldest records and refuses the new one: with 8192 held, the next
    // report is logged by its method name and dropped.
    if (_cacheDataList.size() >= MaxRecordCount) {
        SDKLog::Info(fmt::format("Max record count reached at {}, discarding analytic event for method : {}",
                                 _cacheDataList.size(), data.methodName),
                     "AddMethodToCache");
        return;
    }
    _cacheDataList.push_back(std::move(data));
}

void AnalyticsCacher::ApplyCachedDataToPlatform(AnalyticsPlatformBase& platform) const {
    SDKLog::Info(fmt::format("Applying cached data to analytics platform : {} with {} records.",
                             Engine::EnumName(platform.PlatformID()), _cacheDataList.size()),
                 "ApplyCachedDataToPlatform");
    // The list is not emptied, so a second replay would send every report again; AnalyticsManager
    // lets go of the cacher after one.
    for (const CacheData& data : _cacheDataList) {
        data.ApplyTo(platform);
    }
}

} // namespace Tovarin::MarketingSDK::Core::Analytics
