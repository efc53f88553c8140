/*
 * Passes push messages and the registration token from the Firebase messaging client on to its own
 * MessageReceived and TokenReceived. Listening needs two things that may come in either order, the
 * shared start of Firebase and the player's authorization; OnAuthorized runs for both and lets
 * through whichever completes the pair. A token comes either as the answer to GetToken or through
 * the client's TokenReceived event, and both ways meet in StoreToken. Topic requests are sent off
 * and only their outcome is logged.
 */
#include "sdk/adapters/firebase/firebase_remote_notification_platform.h"

#include "sdk/adapters/common/sdk_access.h"
#include "sdk/adapters/firebase/firebase_sdk_controller.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::RemoteNotification::FirebaseAdapter {
namespace {

namespace SDKLog = Core::SDKLog;
using FirebaseCore::Message;
using FirebaseCore::Task;
using FirebaseCore::FirebaseAdapter::FirebaseSDKController;

// The client is looked up on each call and not kept, so a run begun with another client takes
// effect at once. FirebaseSDKController::Use must have come first, since the controller
// dereferences its pointer.
FirebaseCore::MessagingClient& Service() {
    return FirebaseSDKController::Client().Messaging();
}

/// Says whether the task succeeded.
bool LogTaskCompletion(const Task& task, const std::string& operation) {
    // A task that is neither canceled, faulted nor succeeded is not logged, and the result is
    // false.
    if (task.status == Task::Status::Canceled) {
        SDKLog::Info(operation + " canceled.", __func__);
    } else if (task.status == Task::Status::Faulted) {
        SDKLog::Error(operation + " encounted an error.", __func__);
        for (const Task::Failure& failure : task.failures) {
            // An errorCode of "Unknown" gives the prefix "Error.Unknown: "; without a code the
            // message stands alone.
            const std::string code = failure.errorCode.empty() ? "" : "Error." + failure.errorCode + ": ";
            SDKLog::Error(code + failure.message, __func__);
        }
    } else if (task.Succeeded()) {
        SDKLog::Info(operation + " completed", __func__);
    }
    return task.Succeeded();
}

FirebaseCore::Continuation Report(std::string operation) {
    // The name moves into the continuation, which runs after this call has returned.
    return [operation = std::move(operation)](const Task& task) { LogTaskCompletion(task, operation); };
}

std::string Describe(const Message& message, const Message::Notification& notification) {
    std::string text = fmt::format("Notification\nTitle: {}\nBody: {}\n", notification.title, notification.body);
    if (notification.android) {
        text += "Android channel_id: " + notification.android->channelId + "\n";
    }
    if (!message.from.empty()) {
        text += "From: " + message.from + "\n";
    }
    if (message.link) {
        text += "Link: " + SDKLog::Mask(*message.link) + "\n";
    }

    if (!message.data.empty()) {
        text += "Data:\n";
    }
    for (const auto& [key, value] : message.data) {
        text += "   " + key + " : " + SDKLog::MaskValue(key, value);
    }
    return text;
}

} // namespace

void FirebaseRemoteNotificationPlatform::Initialize(bool dataSharable) {
    SDKLog::Info("Firebase, remote notification starting SDK initialize.", __func__);
    // When Firebase has already started, the callback runs inside this call.
    FirebaseSDKController::Initialize(dataSharable, [this] { FirebaseSDKPostInitialize(); });
}

void FirebaseRemoteNotificationPlatform::DataSharableChanged(bool dataSharable) {
    FirebaseSDKController::DataSharableChanged(dataSharable);
}

void FirebaseRemoteNotificationPlatform::SubscribeNotificationChannels(
    const std::vector<Core::Notification::GameNotificationChannel>& channels) {
    for (const auto& channel : channels) {
        Service().SubscribeAsync(channel.Id, Report("SubscribeAsync_" + channel.Id));
    }
}

void FirebaseRemoteNotificationPlatform::UnsubscribeNotificationChannels(const Core::StringList& channelIds) {
    for (const std::string& id : channelIds) {
        Service().UnsubscribeAsync(id, Report("UnsubscribeAsync_" + id));
    }
}

void FirebaseRemoteNotificationPlatform::OnAuthorized() {
    // The order of the tests matters: _isListening is set only once the other two conditions hold,
    // so a call that comes too early leaves it false for the next one. If it was true already, the
    // call ends here and the handlers are not subscribed twice.
    if (!FirebaseSDKController::IsInitialized() || !IsAuthorized() || std::exchange(_isListening, true)) {
        return;
    }

    // Both handlers are in place before registration is turned on, so that a token or message it
    // brings finds a listener.
    Service().MessageReceived.Subscribe(this, &FirebaseRemoteNotificationPlatform::FirebaseMessaging_MessageReceived);
    Service().TokenReceived.Subscribe(this, &FirebaseRemoteNotificationPlatform::FirebaseMessaging_TokenReceived);
    Service().SetTokenRegistrationOnInitEnabled(true);
    GetToken();
    SDKLog::Info("Firebase remote notification platform authorized.", __func__);
}

void FirebaseRemoteNotificationPlatform::OnUnauthorized() {
    // Cleared so that a later OnAuthorized subscribes again and asks for the token anew. The last
    // token stays in _registrationToken.
    _isListening = false;
    Service().MessageReceived.UnsubscribeAll(this);
    Service().TokenReceived.UnsubscribeAll(this);
    SDKLog::Info("Firebase remote notification platform unauthorized.", __func__);
}

void FirebaseRemoteNotificationPlatform::FirebaseSDKPostInitialize() {
    // An authorization given before Firebase had started was turned away by OnAuthorized, so it is
    // tried again here.
    OnAuthorized();
    InitializeFinished();
    SDKLog::Info("Firebase, remote notification initialized.", __func__);
    // The line begins with the token known by now, which may still be empty; StoreToken updates it
    // afterwards.
    _adminLine = Adapters::AddAdminLine(AdminPanelItemTitle, _registrationToken);
}

void FirebaseRemoteNotificationPlatform::GetToken() {
    Service().GetTokenAsync([this](const Task& task) {
        if (task.Succeeded()) {
            // The tag is written out because __func__ inside a lambda names its call operator, not
            // GetToken.
            SDKLog::Info(fmt::format("GetTokenAsync Token: {}", SDKLog::Masked), "GetToken");
            StoreToken(task.result);
        } else {
            SDKLog::Warning(task.Reason(), "GetToken");
        }
    });
}

void FirebaseRemoteNotificationPlatform::StoreToken(const std::string& token) {
    _registrationToken = token;
    TokenReceived(token);
    if (_adminLine) {
        _adminLine->UpdateInfo(AdminPanelItemTitle, token);
    }
}

void FirebaseRemoteNotificationPlatform::FirebaseMessaging_TokenReceived(const std::string& token) {
    SDKLog::Info(fmt::format("Registration Token: {}", SDKLog::Masked), __func__);
    StoreToken(token);
}

void FirebaseRemoteNotificationPlatform::FirebaseMessaging_MessageReceived(const Message& message) {
    // Data and notification are handled apart: a message with both is raised and logged, one with
    // a notification alone is only logged.
    if (!message.data.empty()) {
        MessageReceived(message.data);
    }
    if (message.notification) {
        SDKLog::Info("Firebase remote notification received.\n" + Describe(message, *message.notification), __func__);
    }
}

} // namespace Tovarin::MarketingSDK::RemoteNotification::FirebaseAdapter
