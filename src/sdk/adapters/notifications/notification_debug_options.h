#pragma once

namespace Tovarin::MarketingSDK::Core {
class Settings;
}

namespace Tovarin::MarketingSDK::Production::Notification {

/// The quiet hours in the debug console. The entries read and write the settings themselves, which must outlive them.
namespace NotificationDebugOptions {

void Register(Core::Settings& settings);

} // namespace NotificationDebugOptions
} // namespace Tovarin::MarketingSDK::Production::Notification
