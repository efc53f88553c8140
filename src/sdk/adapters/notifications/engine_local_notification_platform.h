#pragma once

#include "sdk/adapters/notifications/game_notification.h"
#include "sdk/adapters/notifications/notification_center.h"
#include "sdk/core/notification/notification_platforms.h"

namespace Tovarin::MarketingSDK::Core {
enum class OperatingMode;
}

namespace Tovarin::MarketingSDK::Production::Notification {

namespace Android {
class AndroidNotificationsPlatform;
}
class PendingQueueView;

/// Schedules local notifications on the device. In queue mode it holds them back until the app loses the focus. It
/// moves deliveries out of the quiet hours, numbers the badges, and keeps the pending list in a file while the app is
/// away. Before `Initialize` every operation is refused.
class EngineLocalNotificationPlatform : public Core::Notification::LocalNotificationPlatformBase {
public:
    static constexpr const char* DefaultFilename = "notifications.bin";
    static constexpr const char* LastNotificationPrefKey = "EngineLocalNotification_LastNotificationData";
    /// A queued notification that is due sooner than this when the app leaves is dropped.
    static constexpr std::chrono::seconds MinimumNotificationTime{2};

    /// Raised just before the contract's events of the same meaning.
    Engine::Event<const PendingNotification&> LocalNotificationDelivered;
    Engine::Event<const PendingNotification&> LocalNotificationExpired;
    /// A DefaultSerializer, unless another is set before `Initialize`.
    std::unique_ptr<IPendingNotificationsSerializer> Serializer;

    EngineLocalNotificationPlatform(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                                    bool isEnabled, std::shared_ptr<Android::NotificationCenter> center);
    ~EngineLocalNotificationPlatform() override;

    const std::vector<PendingNotification>& PendingNotifications() const { return _pending; }

    std::string PlatformID() const override { return "Engine"; }
    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool) override {}
    void OnIsEnabledChanged(bool isEnabled) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool) override {}
    void OnDestroy() override;

    Engine::Routine RequestPermission() override;
    Core::Notification::PermissionStatus GetPermissionStatus() const override;
    static Core::Notification::PermissionStatus
    ConvertAndroidPermissionStatus(Android::NotificationCenter::PermissionStatus status);

    void
    SubscribeNotificationChannels(const std::vector<Core::Notification::GameNotificationChannel>& channels) override;
    void UnsubscribeNotificationChannels(const Core::StringList& channelIds) override;

    int SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime, int priority,
                         std::optional<int> badgeNumber, bool reschedule, const std::string& data,
                         const std::string& channelId, const std::string& smallIcon,
                         const std::string& largeIcon) override;
    void CancelNotification(int notificationId) override;
    void CancelAllNotifications() override;
    void DismissNotification(int notificationId) override;
    void DismissAllNotifications() override;
    void OpenNotificationSettings() override;

    void RequestSaveLastNotification() override;
    std::optional<Core::Notification::NotificationInfo> GetLastNotificationInfo() const override;
    std::optional<std::string> GetOpenedNotificationData() const override;

private:
    /// Logs a warning when it is not.
    bool CheckInitialized(const char* tag) const;
    bool HasMode(Core::OperatingMode bit) const;
    void LoadingCompleted();

    // These three say whether the notification was kept. `position` is the notification's place in the list, when it
    // is on it.
    bool CheckAndScheduleNotification(const NotificationHandle& notification, bool reschedule);
    bool CheckRestrictTime(const NotificationHandle& notification, PendingQueueView& queue,
                           std::optional<std::size_t> position);
    bool MakeRoomForDelayed(const NotificationHandle& notification, PendingQueueView& queue);
    void ScheduleNotification(const NotificationHandle& notification);
    /// Cancels a notification whether or not it has an id.
    void Drop(const NotificationHandle& notification, PendingQueueView& queue, std::optional<std::size_t> position);
    void LogCanceled(int notificationId);
    int GenerateId() const;

    void CheckAndSaveNotifications();
    void ScheduleQueue();
    /// Says whether badges were given.
    bool NumberBadges();
    void OnForegrounding();
    void Restore(const NotificationHandle& notification);

    Engine::Routine UpdateCycle();
    void RemoveExpired();
    void OnNotificationReceived(const IGameNotification& delivered);

    /// Last first: a copy to walk while the list changes.
    std::vector<PendingNotification> ReversedPending() const { return {_pending.rbegin(), _pending.rend()}; }
    /// Says whether it was pending.
    bool RemovePending(const NotificationHandle& notification);
    /// Takes the first entry with this id off the list.
    std::optional<PendingNotification> TakePending(std::optional<int> id);

    std::shared_ptr<Android::NotificationCenter> _center;
    std::unique_ptr<Android::AndroidNotificationsPlatform> _platform;
    std::vector<PendingNotification> _pending;
    bool _inForeground = true;
};

} // namespace Tovarin::MarketingSDK::Production::Notification
