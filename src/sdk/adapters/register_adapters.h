#pragma once

#include "sdk/adapters/ironsource/placeholder_ad_views.h"

#include <memory>

// clang-format off
namespace Tovarin::MarketingSDK {
namespace Ad::Ironsource { class MediationAgent; class IronSourceAdQuality; }
namespace FirebaseCore { class FirebaseClient; }
namespace Production::Analytics { class GameAnalyticsSdk; }
namespace Production::AppTracking::Appsflyer { class AppsFlyerSdk; }
namespace Production::FacebookCoreModule { class FacebookSdk; }
namespace Production::Notification::Android { class NotificationCenter; }
}
// clang-format on

namespace Tovarin::MarketingSDK::Adapters {

/// The outside services, each behind the interface that its adapter expects. A port that has a vendor's own library
/// puts it here in place of the stand-in.
struct Services {
    std::shared_ptr<Ad::Ironsource::MediationAgent> mediation;
    std::shared_ptr<Ad::Ironsource::IronSourceAdQuality> adQuality;
    std::shared_ptr<Production::AppTracking::Appsflyer::AppsFlyerSdk> appsFlyer;
    std::shared_ptr<Production::FacebookCoreModule::FacebookSdk> facebook;
    std::shared_ptr<Production::Analytics::GameAnalyticsSdk> gameAnalytics;
    std::shared_ptr<FirebaseCore::FirebaseClient> firebase;
    std::shared_ptr<Production::Notification::Android::NotificationCenter> notificationCenter;
};

/// The local stand-ins, as services.json describes them. A malformed file throws an error that names the key.
Services MakeLocalServices(Ad::Ironsource::PlaceholderAdViews adViews);

/// Registers every adapter as a module on these services. Call it before each waking of the SDK's entry object.
void RegisterAdapters(const Services& services);

} // namespace Tovarin::MarketingSDK::Adapters
