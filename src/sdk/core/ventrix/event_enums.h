#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core {

enum class MarketName {
    AppStore,
    TestFlight,
    GooglePlay,
    HuaweiAppGallery,
    AmazonAppStore,
    SamsungGalaxyAppsStore,
    Unknown
};
BOOST_DESCRIBE_ENUM(MarketName, AppStore, TestFlight, GooglePlay, HuaweiAppGallery, AmazonAppStore,
                    SamsungGalaxyAppsStore, Unknown)

enum class DiffType { Sink, Source };
BOOST_DESCRIBE_ENUM(DiffType, Sink, Source)

enum class ProgressType { Start, Finish, Fail, Skip };
BOOST_DESCRIBE_ENUM(ProgressType, Start, Finish, Fail, Skip)

enum class UpgradeType { Bundle, Career, Collection, Currency, DetectedFromData, Iap };
BOOST_DESCRIBE_ENUM(UpgradeType, Bundle, Career, Collection, Currency, DetectedFromData, Iap)

enum class AppTrackingPlatform { Appsflyer, Adjust, Unknown };
BOOST_DESCRIBE_ENUM(AppTrackingPlatform, Appsflyer, Adjust, Unknown)

enum class AdMediationPlatform { ApplovinMax, IronSource, Unknown };
BOOST_DESCRIBE_ENUM(AdMediationPlatform, ApplovinMax, IronSource, Unknown)

} // namespace Tovarin::MarketingSDK::Core
