/*
 * Stands between the app and one player-support platform, which it creates in its constructor and
 * keeps for life. Calls go down to the platform, its events come up through Relay, and push tokens
 * and messages arrive sideways from the notification manager.
 */
#include "sdk/core/help_desk/help_desk_manager.h"

#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::HelpDesk {

HelpDeskManager::HelpDeskManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                                 Notification::NotificationManager& notificationManager)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<HelpDeskPlatformBase>(
          ModuleType::HelpDesk, DummyPlatformTypeName, monoHandler, settings)) {
    SDKLog::Info("Help Desk Manager created.", ".ctor");
    // Whoever listens to the manager's events hears the platform without knowing it.
    Relay(_platform->OnHandleHelpshiftEvent, OnHandleHelpshiftEvent);
    Relay(_platform->OnAuthenticationFailed, OnAuthenticationFailed);
    // Subscribed from construction on, so a token or message that comes before Initialize is
    // passed to the platform as well.
    notificationManager.OnTokenReceived.Subscribe(this, &HelpDeskManager::NotificationManagerOnTokenReceived);
    notificationManager.OnMessageReceived.Subscribe(this, &HelpDeskManager::NotificationManagerOnMessageReceived);
}

void HelpDeskManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Help Desk Manager.", "Initialize");
    _platform->Initialize(dataSharable);
}

void HelpDeskManager::OnDataSharableChanged(bool dataSharable) {
    // Before the platform has started this does nothing; Initialize gives it the consent then.
    ShareIfInitialized(*_platform, dataSharable);
}

void HelpDeskManager::NotificationManagerOnTokenReceived(const std::string& token) {
    _platform->OnTokenReceived(token);
    // The log gets the fixed mask and not the token, which is a secret under any key.
    SDKLog::Info(fmt::format("Remote Notification token received : {}", SDKLog::Masked), __func__);
}

void HelpDeskManager::NotificationManagerOnMessageReceived(const StringMap& pushData) {
    _platform->OnMessageReceived(pushData);
    for (const auto& [key, value] : pushData) {
        // The key decides how much of the value is shown: all of it is masked under a secret key,
        // otherwise only the secrets found inside it.
        SDKLog::Info(
            fmt::format("Remote Notification message received. key: {} value: {}", key, SDKLog::MaskValue(key, value)),
            __func__);
    }
}

} // namespace Tovarin::MarketingSDK::Core::HelpDesk
