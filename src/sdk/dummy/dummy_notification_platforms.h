#pragma once

#include "sdk/core/notification/notification_platforms.h"

namespace Tovarin::MarketingSDK::Dummy::Notification {

/// Is always permitted, and only logs what it is asked to do.
class DummyLocalNotificationPlatform : public Core::Notification::LocalNotificationPlatformBase {
public:
    using LocalNotificationPlatformBase::LocalNotificationPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}
    void OnDestroy() override {}
    void OnApplicationFocus(bool) override {}
    void OnApplicationPause(bool) override {}

    Engine::Routine RequestPermission() override;
    // The same answer before and after RequestPermission, so a caller that checks the status first
    // has no need to ask.
    Core::Notification::PermissionStatus GetPermissionStatus() const override {
        return Core::Notification::PermissionStatus::Authorized;
    }

    void
    SubscribeNotificationChannels(const std::vector<Core::Notification::GameNotificationChannel>& channels) override;
    void UnsubscribeNotificationChannels(const Core::StringList& channelIds) override;
    // The result is the constant NoNotification, not an id, so callers should not store it as a
    // handle for CancelNotification.
    int SendNotification(const std::string& title, const std::string& body, Core::TimePoint deliveryTime, int priority,
                         std::optional<int> badgeNumber, bool reschedule, const std::string& data,
                         const std::string& channelId, const std::string& smallIcon,
                         const std::string& largeIcon) override;
    void CancelAllNotifications() override;
    void CancelNotification(int notificationId) override;
    void DismissNotification(int notificationId) override;
    void DismissAllNotifications() override;
    void OpenNotificationSettings() override;
    void RequestSaveLastNotification() override;
    std::optional<Core::Notification::NotificationInfo> GetLastNotificationInfo() const override;
    std::optional<std::string> GetOpenedNotificationData() const override;
};

/// Is ready at once, and never receives a token or a message.
class DummyRemoteNotificationPlatform : public Core::Notification::RemoteNotificationPlatformBase {
public:
    using RemoteNotificationPlatformBase::RemoteNotificationPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}
    void OnDestroy() override {}
    // Silent, unlike the local platform, which logs a line for each channel.
    void SubscribeNotificationChannels(const std::vector<Core::Notification::GameNotificationChannel>&) override {}
    void UnsubscribeNotificationChannels(const Core::StringList&) override {}
    std::optional<std::string> AndroidCustomActivity() const override { return {}; }
    // Empty text means there is no token; the return type has no absent state, unlike the activity
    // above.
    std::string RegistrationToken() const override { return {}; }

private:
    // Private here, yet a virtual call through the base still reaches them.
    void OnAuthorized() override {}
    void OnUnauthorized() override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::Notification
