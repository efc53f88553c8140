#pragma once

#include "engine/core/event.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Production::Notification::Android {

/// What the notification adapter expects of the device's notification service.
class NotificationCenter {
public:
    enum class PermissionStatus { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending };

    /// The device's record of a notification.
    struct Record {
        static constexpr int NoNumber = -1;

        std::string title;
        std::string text;
        std::string smallIcon;
        Core::TimePoint fireTime = Core::TimePoint::min();
        std::string largeIcon;
        int number = 0;
        bool shouldAutoCancel = false;
        std::string intentData;
    };

    /// A notification as the device hands it back.
    struct Intent {
        Record record;
        int id = 0;
        std::string channel;
    };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 0;
        int lockScreenVisibility = 0;
        bool canShowBadge = false;
        bool canBypassDnd = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<std::int64_t> vibrationPattern;
    };

    /// A notification was delivered while the app runs.
    Engine::Event<const Intent&> OnNotificationReceived;

    virtual ~NotificationCenter() = default;

    virtual void RegisterNotificationChannel(const Channel& channel) = 0;
    virtual void DeleteNotificationChannel(const std::string& channelId) = 0;

    /// Answers the new id.
    virtual int SendNotification(const Record& record, const std::string& channelId) = 0;
    /// Replaces a scheduled notification of that id.
    virtual void SendNotificationWithExplicitID(const Record& record, const std::string& channelId, int id) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual void CancelDisplayedNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    /// Nothing unless the player has come in by tapping a notification.
    virtual std::optional<Intent> GetLastNotificationIntent() const = 0;

    virtual PermissionStatus UserPermissionToPost() const = 0;
    /// The permission reads RequestPending until the player has answered.
    virtual void RequestPermission() = 0;
    virtual void OpenNotificationSettings() = 0;
};

} // namespace Tovarin::MarketingSDK::Production::Notification::Android
