#pragma once

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Production::Notification {

using Core::TimePoint;

/// A local notification, whatever the device keeps it as.
class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    /// None until the notification has been queued or scheduled.
    virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> id) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(const std::string& body) = 0;
    virtual std::string Subtitle() const = 0;
    virtual void SetSubtitle(const std::string& subtitle) = 0;
    /// What the game learns when the notification opens it.
    virtual std::string Data() const = 0;
    virtual void SetData(const std::string& data) = 0;
    /// The channel's id.
    virtual std::string Group() const = 0;
    virtual void SetGroup(const std::string& group) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> number) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void SetShouldAutoCancel(bool shouldAutoCancel) = 0;
    virtual std::optional<TimePoint> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<TimePoint> time) = 0;
    /// Whether this object has been handed to the device.
    virtual bool Scheduled() const = 0;
    virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(const std::string& icon) = 0;
    virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(const std::string& icon) = 0;
    virtual int Priority() const = 0;
    virtual void SetPriority(int priority) = 0;
    /// Whether the quiet hours have put it off.
    virtual bool Delayed() const = 0;
    virtual void SetDelayed(bool isDelayed) = 0;
};

using NotificationHandle = std::shared_ptr<IGameNotification>;

/// A notification that has yet to be delivered.
struct PendingNotification {
    explicit PendingNotification(NotificationHandle notification, bool reschedule = false)
        : Reschedule(reschedule), Notification(std::move(notification)) {
        if (!Notification) {
            throw Engine::Error("Argument 'notification' is missing.");
        }
    }

    /// Whether it comes back after a return to the foreground has cleared the device.
    bool Reschedule;
    NotificationHandle Notification;
};

/// The device's notifications, as the scheduler uses them.
class IGameNotificationsPlatform {
public:
    /// A notification was delivered while the app runs.
    Engine::Event<const IGameNotification&> NotificationReceived;

    virtual ~IGameNotificationsPlatform() = default;

    virtual Engine::Routine RequestNotificationPermission() = 0;
    virtual NotificationHandle CreateNotification() const = 0;
    /// Gives the notification an id when it has none.
    virtual void ScheduleNotification(const NotificationHandle& gameNotification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void DismissNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    /// The one that last opened the app, if any.
    virtual NotificationHandle GetLastNotification() const = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    virtual void OpenNotificationSettings() = 0;
};

/// Keeps the pending notifications while the app is away.
class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;

    /// Says whether the list was stored.
    virtual bool Serialize(const std::vector<PendingNotification>& notifications) = 0;
    /// Nothing when no list is stored, or it cannot be read.
    virtual std::optional<std::vector<NotificationHandle>> Deserialize(const IGameNotificationsPlatform& platform) = 0;
};

} // namespace Tovarin::MarketingSDK::Production::Notification
