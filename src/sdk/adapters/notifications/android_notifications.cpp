/*
 * Carries notifications between the game's scheduler and the device's notification service,
 * wrapping the device's record on the way. Scheduling unwraps the record and sends it with its
 * channel; received and last-opened intents are wrapped again as new objects. The functions at the
 * end bypass that service and ask the operating system's manager through the Java bridge.
 */
#include "sdk/adapters/notifications/android_notifications.h"

namespace Tovarin::MarketingSDK::Production::Notification::Android {

std::optional<int> AndroidGameNotification::BadgeNumber() const {
    // Undoes the mapping in SetBadgeNumber, where a missing number is stored as NoNumber.
    return _record.number != Record::NoNumber ? std::optional(_record.number) : std::nullopt;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<TimePoint> value) {
    if (!value) {
        throw Engine::Error("Argument 'value' is missing.");
    }
    _record.fireTime = *value;
}

AndroidNotificationsPlatform::AndroidNotificationsPlatform(std::shared_ptr<NotificationCenter> center)
    : _center(std::move(center)) {
    _center->OnNotificationReceived.Subscribe(this, [this](const NotificationCenter::Intent& intent) {
        // Scheduled reads false on a notification built here, since the record does not hold that
        // flag.
        NotificationReceived.Raise(AndroidGameNotification(intent.record, intent.id, intent.channel));
    });
}

Engine::Routine AndroidNotificationsPlatform::RequestNotificationPermission() {
    _center->RequestPermission();
    // Checks once a frame until the request is settled. Finishing means only that an answer
    // exists, so callers must still find out whether it was a yes.
    while (_center->UserPermissionToPost() == NotificationCenter::PermissionStatus::RequestPending) {
        co_await Engine::NextFrame();
    }
}

void AndroidNotificationsPlatform::ScheduleNotification(const NotificationHandle& gameNotification) {
    if (!gameNotification) {
        throw Engine::Error("Argument 'gameNotification' is missing.");
    }
    auto* notification = dynamic_cast<AndroidGameNotification*>(gameNotification.get());
    if (notification == nullptr) {
        throw Engine::Error("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
    }

    const NotificationCenter::Record& record = notification->InternalNotification();
    if (const std::optional<int> id = notification->Id()) {
        _center->SendNotificationWithExplicitID(record, notification->DeliveredChannel(), *id);
    } else {
        // Keeping the id that the service chose lets it be cancelled later, and makes a repeat use
        // the same one: if the first call yields 7, the next sends with an explicit 7.
        notification->SetId(_center->SendNotification(record, notification->DeliveredChannel()));
    }
    notification->OnScheduled();
}

NotificationHandle AndroidNotificationsPlatform::GetLastNotification() const {
    const std::optional<NotificationCenter::Intent> intent = _center->GetLastNotificationIntent();
    return intent ? std::make_shared<AndroidGameNotification>(intent->record, intent->id, intent->channel) : nullptr;
}

namespace AndroidNotificationExtensions {

namespace Bridge = Core::Android::Bridge;
using Core::Android::ObjectHandle;

ObjectHandle GetNotificationManager() {
    return Bridge::FindClass(Bridge::NotificationManagerClassName)
        ->Call<ObjectHandle>("from", {Bridge::ApplicationContext()});
}

bool AreNotificationsEnabled() {
    return GetNotificationManager()->Call<bool>("areNotificationsEnabled");
}

bool AreNotificationsEnabled(const std::string& channelId) {
    constexpr int SwitchedOff = 0;
    const auto channel = GetNotificationManager()->Call<ObjectHandle>("getNotificationChannel", {channelId});
    // The switch for the whole app comes first: with it off, the answer is false whatever the
    // channel's importance. With it on, importance 3 gives true and 0 gives false.
    return AreNotificationsEnabled() && (!channel || channel->Call<int>("getImportance") != SwitchedOff);
}

} // namespace AndroidNotificationExtensions
} // namespace Tovarin::MarketingSDK::Production::Notification::Android
