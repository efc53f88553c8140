/*
 * Splits notifications into two contracts over a shared base, which adds the player's switch to
 * the start-up announcement of AnnouncingPlatformBase. The local contract schedules on the device
 * and answers for the permission; the remote one keeps an authorized flag, which
 * NotificationManager sets when the local status is Authorized. Both factories take an extra bool,
 * the switch at creation.
 */
#pragma once

#include "sdk/core/notification/notification_info.h"
#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::Notification {

/// What the local and the remote notification contracts share.
class NotificationPlatformBase : public AnnouncingPlatformBase {
public:
    NotificationPlatformBase(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                             bool isEnabled)
        : AnnouncingPlatformBase(monoHandler, settings), _isEnabled(isEnabled) {}

    /// The player's switch.
    bool IsEnabled() const { return _isEnabled; }
    // An override has to call this one, because _isEnabled is private and IsEnabled would
    // otherwise keep answering with the old value.
    virtual void OnIsEnabledChanged(bool isEnabled) { _isEnabled = isEnabled; }

    virtual std::string PlatformID() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void OnDestroy() = 0;
    virtual void SubscribeNotificationChannels(const std::vector<GameNotificationChannel>& channels) = 0;
    virtual void UnsubscribeNotificationChannels(const StringList& channelIds) = 0;

private:
    bool _isEnabled;
};

/// The contract of the device's scheduled notifications. A platform raises the two events itself.
class LocalNotificationPlatformBase : public NotificationPlatformBase {
public:
    using Factory = PlatformFactory<LocalNotificationPlatformBase, bool>;
    using NotificationPlatformBase::NotificationPlatformBase;

    /// The id of a notification that was not scheduled.
    static constexpr int NoNotification = -1;

    Engine::Event<const NotificationInfo&> OnLocalNotificationDelivered;
    Engine::Event<const NotificationInfo&> OnLocalNotificationExpired;

    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void OnApplicationPause(bool pause) = 0;

    // The manager awaits this and then reads GetPermissionStatus at once, so the status must be up
    // to date when the routine ends.
    virtual Engine::Routine RequestPermission() = 0;
    virtual PermissionStatus GetPermissionStatus() const = 0;

    // Answers an id for CancelNotification and DismissNotification, or NoNotification if nothing
    // was scheduled.
    virtual int SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime,
                                 int priority, std::optional<int> badgeNumber, bool reschedule, const std::string& data,
                                 const std::string& channelId, const std::string& smallIcon,
                                 const std::string& largeIcon) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotification(int notificationId) = 0;
    virtual void DismissNotification(int notificationId) = 0;
    virtual void DismissAllNotifications() = 0;
    virtual void OpenNotificationSettings() = 0;
    virtual void RequestSaveLastNotification() = 0;
    virtual std::optional<NotificationInfo> GetLastNotificationInfo() const = 0;
    virtual std::optional<std::string> GetOpenedNotificationData() const = 0;
};

/// The contract of a push-message service.
class RemoteNotificationPlatformBase : public NotificationPlatformBase {
public:
    using Factory = PlatformFactory<RemoteNotificationPlatformBase, bool>;
    using NotificationPlatformBase::NotificationPlatformBase;

    Engine::Event<const std::string& /*token*/> OnTokenReceived;
    Engine::Event<const StringMap& /*pushData*/> OnMessageReceived;

    virtual std::optional<std::string> AndroidCustomActivity() const = 0;
    virtual std::string RegistrationToken() const = 0;

    bool IsAuthorized() const { return _isAuthorized; }

    // The flag goes first, so OnAuthorized already sees IsAuthorized as true. Repeated calls run
    // the hook again, and the manager can make them: in Initialize and after a permission request.
    void Authorized() {
        _isAuthorized = true;
        OnAuthorized();
    }

    void Unauthorized() {
        _isAuthorized = false;
        OnUnauthorized();
    }

protected:
    // Hooks for the service's own work. They are protected so that outside callers go through
    // Authorized and Unauthorized, which keep the flag in step.
    virtual void OnAuthorized() = 0;
    virtual void OnUnauthorized() = 0;

    void TokenReceived(const std::string& token) { OnTokenReceived.Raise(token); }
    void MessageReceived(const StringMap& pushData) { OnMessageReceived.Raise(pushData); }

private:
    // Stays false until the first Authorized call, which can come well after Initialize when the
    // player has yet to answer.
    bool _isAuthorized = false;
};

} // namespace Tovarin::MarketingSDK::Core::Notification
