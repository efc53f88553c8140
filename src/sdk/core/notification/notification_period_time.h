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

    const std::string& EndHour() const { return endHour; }
    void SetEndHour(std::string value) { endHour = std::move(value); }
    const std::string& StartHour() const { return startHour; }
    void SetStartHour(std::string value) { startHour = std::move(value); }
    float AddMaxHours() const { return addMaxHours; }
    void SetAddMaxHours(float value) { addMaxHours = value; }
    int MaxQueueCount() const { return maxQueueCount; }
    void SetMaxQueueCount(int value) { maxQueueCount = value; }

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
