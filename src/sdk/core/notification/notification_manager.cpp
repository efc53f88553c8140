/*
 * Connects the game with two platforms, one for notifications scheduled on the device and one for
 * push messages. The constructor creates both and relays their events; Initialize starts both and
 * asks for the permission if the settings say so. The permission is read from the local platform,
 * and the remote one is told once it is granted. The player's switch lives in the stored settings
 * and is copied to the platforms on creation and on change.
 */
#include "sdk/core/notification/notification_manager.h"

#include "engine/platform/stored_settings.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::Notification {

NotificationManager::NotificationManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::ConsentResult) {
    using Utilities::GenericUtilities::CreateModulePlatform;
    // The last argument is the extra bool of the platform's Factory type: its starting copy of the
    // player's switch.
    _local = CreateModulePlatform<LocalNotificationPlatformBase>(
        ModuleType::LocalNotification, DummyLocalPlatformTypeName, monoHandler, settings, IsEnabled());
    _remote = CreateModulePlatform<RemoteNotificationPlatformBase>(
        ModuleType::RemoteNotification, DummyRemotePlatformTypeName, monoHandler, settings, IsEnabled());

    Relay(_local->OnLocalNotificationDelivered, OnLocalNotificationDelivered);
    Relay(_local->OnLocalNotificationExpired, OnLocalNotificationExpired);
    Relay(_remote->OnTokenReceived, OnTokenReceived);
    Relay(_remote->OnMessageReceived, OnMessageReceived);
    SDKLog::Info("Notification Manager created.", ".ctor");
}

void NotificationManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Notification Manager.", "Initialize");
    _local->Initialize(dataSharable);
    _remote->Initialize(dataSharable);
    if (_settings.isAutoRequestNotificationPermission) {
        RequestPermission();
    }
    // Covers a permission granted in an earlier session, also when no request is made. The request
    // routine checks again after the answer, so the remote platform can be told twice.
    AuthorizeRemoteIfPermitted();
}

void NotificationManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_remote, dataSharable);
    ShareIfInitialized(*_local, dataSharable);
}

void NotificationManager::OnDestroy() {
    _local->OnDestroy();
    _remote->OnDestroy();
}

bool NotificationManager::IsEnabled() {
    // With nothing stored the default of 1 applies, so notifications are on until they are
    // switched off.
    return Engine::StoredSettings::GetInt(IsEnabledPrefsKey, 1) == 1;
}

void NotificationManager::SetIsEnabled(bool isEnabled) {
    Engine::StoredSettings::SetInt(IsEnabledPrefsKey, isEnabled ? 1 : 0);
    _local->OnIsEnabledChanged(isEnabled);
    _remote->OnIsEnabledChanged(isEnabled);
}

void NotificationManager::RequestPermission() {
    _monoHandler->StartRoutine(RequestPermissionRoutine());
}

int NotificationManager::SendNotification(const std::string& title, const std::string& body, double seconds,
                                          const std::string& data, int priority, std::optional<int> badgeNumber,
                                          bool reschedule, const std::string& channelId, const std::string& smallIcon,
                                          const std::string& largeIcon) {
    // A delay of 90 means one and a half minutes from now; a negative one gives a moment already
    // past.
    const auto delay = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    return SendNotification(title, body, Engine::Calendar::Now() + delay, data, priority, badgeNumber, reschedule,
                            channelId, smallIcon, largeIcon);
}

int NotificationManager::SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime,
                                          const std::string& data, int priority, std::optional<int> badgeNumber,
                                          bool reschedule, const std::string& channelId, const std::string& smallIcon,
                                          const std::string& largeIcon) {
    // The order changes here: data comes before priority in this method but after reschedule in
    // the contract. Data and channelId are both strings, so the compiler would not notice a swap.
    return _local->SendNotification(title, body, deliveryTime, priority, badgeNumber, reschedule, data, channelId,
                                    smallIcon, largeIcon);
}

void NotificationManager::SetRemoteValues() {
    NotificationRemoteConfigs::CopyTo(_settings.notificationPeriodTime);
}

Engine::Routine NotificationManager::RequestPermissionRoutine() {
    co_await _local->RequestPermission();
    // Done before the event, so a listener of OnPermissionChanged already finds the remote
    // platform told. The event is raised after a refusal too.
    AuthorizeRemoteIfPermitted();
    OnPermissionChanged.Raise(PermissionStatus());
}

void NotificationManager::AuthorizeRemoteIfPermitted() {
    // The call finds the member function, while the name before the colons finds the enum.
    // Provisional and Ephemeral do not pass, only Authorized itself.
    if (PermissionStatus() == PermissionStatus::Authorized) {
        _remote->Authorized();
    }
}

} // namespace Tovarin::MarketingSDK::Core::Notification
