/*
 * Declares the adapter that joins Firebase messaging to the notification system. The two
 * conditions for listening arrive separately, through FirebaseSDKPostInitialize and OnAuthorized,
 * and the second to come true starts it. StoreToken is the one place that changes
 * _registrationToken, so RegistrationToken answers from memory without asking Firebase.
 */
#pragma once

#include "sdk/adapters/firebase/firebase_client.h"
#include "sdk/core/notification/notification_platforms.h"

namespace Tovarin::MarketingSDK::Core::UI {
class LineItemAdminPanelItem;
}

namespace Tovarin::MarketingSDK::RemoteNotification::FirebaseAdapter {

/// Push messages from Firebase. Once Firebase has started and the player has allowed notifications, it hands the
/// registration token and the messages' data to the notification manager. Channels are messaging topics.
class FirebaseRemoteNotificationPlatform : public Core::Notification::RemoteNotificationPlatformBase {
public:
    static constexpr const char* AdminPanelItemTitle = "Firebase Messaging Token";

    using RemoteNotificationPlatformBase::RemoteNotificationPlatformBase;

    std::string PlatformID() const override { return "Firebase"; }
    std::optional<std::string> AndroidCustomActivity() const override {
        return "com.tovarin.engine.MessagingPlayerActivity";
    }
    // Empty until the first token has arrived; withdrawing the authorization does not clear it.
    std::string RegistrationToken() const override { return _registrationToken; }

    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override;
    void OnDestroy() override {}

    void
    SubscribeNotificationChannels(const std::vector<Core::Notification::GameNotificationChannel>& channels) override;
    void UnsubscribeNotificationChannels(const Core::StringList& channelIds) override;

private:
    void OnAuthorized() override;
    void OnUnauthorized() override;

    void FirebaseSDKPostInitialize();
    void GetToken();
    void StoreToken(const std::string& token);
    void FirebaseMessaging_TokenReceived(const std::string& token);
    void FirebaseMessaging_MessageReceived(const FirebaseCore::Message& message);

    std::string _registrationToken;
    // Null until FirebaseSDKPostInitialize has run, so StoreToken tests it before use.
    Engine::Ref<Core::UI::LineItemAdminPanelItem> _adminLine;
    // True while the two messaging handlers are subscribed.
    bool _isListening = false;
};

} // namespace Tovarin::MarketingSDK::RemoteNotification::FirebaseAdapter
