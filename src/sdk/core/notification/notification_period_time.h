#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::Notification {

/// The quiet hours, in local time, during which no notification is delivered. Times are texts of the form "HHmm"; with
/// one that cannot be read there are no quiet hours.
class NotificationPeriodTime {
public:
    /// From when notifications are held back.
    std::string endHour = "0100";
    /// From when they are delivered again.
    std::string startHour = "0800";
    /// Held-back notifications are spread over this many hours after `startHour`.
    float addMaxHours = 2.0F;
    int maxQueueCount = 3;

    /// Whether the text is a time that the quiet hours can begin or end at.
    static bool IsTimeOfDay(std::string_view text);

    /// Both ends count as inside. `remainingTime` becomes how long the notification would have to wait.
    bool IsInsideRestrictTime(TimePoint deliveryTime, TimePoint::duration& remainingTime) const;
    /// Whether now lies within `addMaxHours` after today's `startHour`.
    bool IsInsideAddMaxHours() const;
    /// A random span of up to `addMaxHours`.
    std::chrono::seconds GetAddRandomMinutes() const;

    BOOST_DESCRIBE_CLASS(NotificationPeriodTime, (), (endHour, startHour, addMaxHours, maxQueueCount), (), ())
};

} // namespace Tovarin::MarketingSDK::Core::Notification
