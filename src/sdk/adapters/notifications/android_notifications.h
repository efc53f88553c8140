#pragma once

#include "sdk/adapters/notifications/game_notification.h"
#include "sdk/adapters/notifications/notification_center.h"
#include "sdk/core/android/android_bridge.h"

namespace Tovarin::MarketingSDK::Production::Notification::Android {

/// A notification kept as the device's record. It has no subtitle and always has a delivery time; a new one reads
/// badge 0 and the earliest time there is.
class AndroidGameNotification : public IGameNotification {
public:
    using Record = NotificationCenter::Record;

    AndroidGameNotification() = default;
    AndroidGameNotification(Record record, int id, std::string channel)
        : _record(std::move(record)), _id(id), _deliveredChannel(std::move(channel)) {}

    const Record& InternalNotification() const { return _record; }
    const std::string& DeliveredChannel() const { return _deliveredChannel; }
    void OnScheduled() { _scheduled = true; }

    std::optional<int> Id() const override { return _id; }
    void SetId(std::optional<int> id) override { _id = id; }
    std::string Title() const override { return _record.title; }
    void SetTitle(const std::string& title) override { _record.title = title; }
    std::string Body() const override { return _record.text; }
    void SetBody(const std::string& body) override { _record.text = body; }
    std::string Subtitle() const override { return {}; }
    void SetSubtitle(const std::string&) override {}
    std::string Data() const override { return _record.intentData; }
    void SetData(const std::string& data) override { _record.intentData = data; }
    std::string Group() const override { return _deliveredChannel; }
    void SetGroup(const std::string& group) override { _deliveredChannel = group; }
    std::optional<int> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int> number) override { _record.number = number.value_or(Record::NoNumber); }
    bool ShouldAutoCancel() const override { return _record.shouldAutoCancel; }
    void SetShouldAutoCancel(bool shouldAutoCancel) override { _record.shouldAutoCancel = shouldAutoCancel; }
    std::optional<TimePoint> DeliveryTime() const override { return _record.fireTime; }
    /// Throws for no time.
    void SetDeliveryTime(std::optional<TimePoint> value) override;
    bool Scheduled() const override { return _scheduled; }
    std::string SmallIcon() const override { return _record.smallIcon; }
    void SetSmallIcon(const std::string& icon) override { _record.smallIcon = icon; }
    std::string LargeIcon() const override { return _record.largeIcon; }
    void SetLargeIcon(const std::string& icon) override { _record.largeIcon = icon; }
    int Priority() const override { return _priority; }
    void SetPriority(int priority) override { _priority = priority; }
    bool Delayed() const override { return _delayed; }
    void SetDelayed(bool isDelayed) override { _delayed = isDelayed; }

private:
    Record _record;
    std::optional<int> _id;
    std::string _deliveredChannel;
    bool _scheduled = false;
    int _priority = 0;
    bool _delayed = false;
};

/// The scheduler's way to the device's notification service, to which it listens until it is disposed of.
class AndroidNotificationsPlatform : public IGameNotificationsPlatform, public Engine::Tracked {
public:
    /// Not consulted when scheduling: every notification names its channel.
    std::string DefaultChannelId;

    explicit AndroidNotificationsPlatform(std::shared_ptr<NotificationCenter> center);

    void Dispose() { _center->OnNotificationReceived.UnsubscribeAll(this); }

    Engine::Routine RequestNotificationPermission() override;
    NotificationHandle CreateNotification() const override { return std::make_shared<AndroidGameNotification>(); }
    /// Throws for no notification, and for one of another kind.
    void ScheduleNotification(const NotificationHandle& gameNotification) override;
    void CancelNotification(int id) override { _center->CancelScheduledNotification(id); }
    void DismissNotification(int id) override { _center->CancelDisplayedNotification(id); }
    void CancelAllScheduledNotifications() override { _center->CancelAllScheduledNotifications(); }
    void DismissAllDisplayedNotifications() override { _center->CancelAllDisplayedNotifications(); }
    NotificationHandle GetLastNotification() const override;
    void OnForeground() override {}
    void OnBackground() override {}
    void OpenNotificationSettings() override { _center->OpenNotificationSettings(); }

private:
    std::shared_ptr<NotificationCenter> _center;
};

/// Questions to the operating system's own notification manager.
namespace AndroidNotificationExtensions {

Core::Android::ObjectHandle GetNotificationManager();
bool AreNotificationsEnabled();
/// A channel that the system does not know has not been switched off.
bool AreNotificationsEnabled(const std::string& channelId);

} // namespace AndroidNotificationExtensions
} // namespace Tovarin::MarketingSDK::Production::Notification::Android
