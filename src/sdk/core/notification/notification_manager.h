/*
 * Declares the game's entry to notifications. Scheduling, permission and the data of an opened
 * notification go through the local platform, while the token and push messages come from the
 * remote one. The manager holds no copy of their state: its inline queries ask a platform on every
 * call. The outcome of RequestPermission arrives by event, so a caller has to listen to
 * OnPermissionChanged before asking.
 */
#pragma once

#include "sdk/core/manager_base.h"
#include "sdk/core/notification/notification_platforms.h"

namespace Tovarin::MarketingSDK::Core::Notification {

/// Local and push notifications: it keeps the player's switch, asks for the permission and relays both platforms'
/// events.
class NotificationManager : public ManagerBase {
public:
    static constexpr const char* DummyLocalPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.Notification.DummyLocalNotificationPlatform";
    static constexpr const char* DummyRemotePlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.Notification.DummyRemoteNotificationPlatform";
    // Changing this key would lose the choice of players who switched notifications off, since
    // IsEnabled would find nothing under the new one and answer true.
    static constexpr const char* IsEnabledPrefsKey = "NotificationIsEnabledPrefsKey";

    Engine::Event<const NotificationInfo&> OnLocalNotificationDelivered;
    Engine::Event<const NotificationInfo&> OnLocalNotificationExpired;
    // The qualifier is needed because the member function PermissionStatus hides the enum of that
    // name inside the class.
    Engine::Event<Notification::PermissionStatus> OnPermissionChanged;
    Engine::Event<const std::string& /*token*/> OnTokenReceived;
    Engine::Event<const StringMap& /*pushData*/> OnMessageReceived;

    NotificationManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    // Focus and pause go to the local platform alone; the remote contract has no such methods.
    void OnApplicationFocus(bool hasFocus) override { _local->OnApplicationFocus(hasFocus); }
    void OnApplicationPause(bool pause) override { _local->OnApplicationPause(pause); }
    void OnDestroy() override;

    // Reads the stored settings and not the platforms' copies, so it can be asked before a manager
    // exists.
    static bool IsEnabled();
    void SetIsEnabled(bool isEnabled);

    // Speaks for the local platform alone, like IsLocalInitialized. The remote one may still be
    // starting when this is true.
    bool IsInitialized() const { return _local->IsInitialized(); }
    bool IsLocalInitialized() const { return _local->IsInitialized(); }
    bool IsRemoteInitialized() const { return _remote->IsInitialized(); }
    std::string RegistrationToken() const { return _remote->RegistrationToken(); }

    Notification::PermissionStatus PermissionStatus() const { return _local->GetPermissionStatus(); }
    /// Ends in OnPermissionChanged.
    void RequestPermission();

    /// Both answer the notification's id.
    int SendNotification(const std::string& title, const std::string& body, double seconds,
                         const std::string& data = {}, int priority = 0, std::optional<int> badgeNumber = {},
                         bool reschedule = false, const std::string& channelId = {}, const std::string& smallIcon = {},
                         const std::string& largeIcon = {});
    // The overload in seconds ends in this one. The id is the local platform's answer unchanged,
    // so it is NoNotification, which is -1, when nothing was scheduled.
    int SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime,
                         const std::string& data = {}, int priority = 0, std::optional<int> badgeNumber = {},
                         bool reschedule = false, const std::string& channelId = {}, const std::string& smallIcon = {},
                         const std::string& largeIcon = {});

    void CancelAllNotification() { _local->CancelAllNotifications(); }
    void SubscribeNotificationChannels(const std::vector<GameNotificationChannel>& channels) {
        _local->SubscribeNotificationChannels(channels);
    }
    void UnsubscribeNotificationChannels(const StringList& channelIds) {
        _local->UnsubscribeNotificationChannels(channelIds);
    }
    void CancelNotification(int notificationId) { _local->CancelNotification(notificationId); }
    void DismissNotification(int notificationId) { _local->DismissNotification(notificationId); }
    void DismissAllNotifications() { _local->DismissAllNotifications(); }
    void OpenNotificationSettings() { _local->OpenNotificationSettings(); }
    void RequestSaveLastNotification() { _local->RequestSaveLastNotification(); }
    std::optional<NotificationInfo> GetLastNotificationInfo() const { return _local->GetLastNotificationInfo(); }
    std::optional<std::string> GetOpenedNotificationData() const { return _local->GetOpenedNotificationData(); }
    // Tests for a value and not for text, so a notification with empty data still counts.
    bool IsAppOpenedUsingNotification() const { return GetOpenedNotificationData().has_value(); }

    /// Makes the remote quiet hours those of the settings.
    void SetRemoteValues();

private:
    Engine::Routine RequestPermissionRoutine();
    void AuthorizeRemoteIfPermitted();

    // Both platforms are created in the constructor and used without a null check from then on.
    // They stand after the events, so they are destroyed first.
    std::unique_ptr<LocalNotificationPlatformBase> _local;
    std::unique_ptr<RemoteNotificationPlatformBase> _remote;
};

} // namespace Tovarin::MarketingSDK::Core::Notification
