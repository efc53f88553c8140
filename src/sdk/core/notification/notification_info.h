#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::Notification {

enum class PermissionStatus { NotDetermined, Denied, Authorized, Provisional, Ephemeral, RequestPending };
BOOST_DESCRIBE_ENUM(PermissionStatus, NotDetermined, Denied, Authorized, Provisional, Ephemeral, RequestPending)

/// What the device knows of one scheduled or delivered notification.
struct NotificationInfo {
    bool Reschedule = false;
    std::optional<int> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Data;
    std::string Group;
    std::optional<int> BadgeNumber;
    bool ShouldAutoCancel = false;
    std::optional<TimePoint> DeliveryTime;
    bool Scheduled = false;
    std::string SmallIcon;
    std::string LargeIcon;
};

/// A group of notifications that the player can switch off together.
struct GameNotificationChannel {
    enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
    enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    /// In milliseconds.
    std::vector<int> VibrationPattern;

    /// From the values as the system lists them, where the pattern has 64-bit steps.
    static GameNotificationChannel Create(const std::string& id, const std::string& name,
                                          const std::string& description, NotificationStyle style, bool showsBadge,
                                          bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy,
                                          const std::vector<std::int64_t>& vibrationPattern) {
        const std::vector<int> pattern(vibrationPattern.begin(), vibrationPattern.end());
        return {id, name, description, showsBadge, showLights, vibrates, highPriority, style, privacy, pattern};
    }
};

} // namespace Tovarin::MarketingSDK::Core::Notification
