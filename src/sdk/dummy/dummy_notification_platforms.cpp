/*
 * Writes log lines in place of scheduling, cancelling or showing notifications. Nothing is
 * remembered between calls, so a cancel or dismiss logs the same success for an id that was never
 * given out. RequestPermission is the exception: it logs nothing and only lets a frame pass.
 */
#include "sdk/dummy/dummy_notification_platforms.h"

#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Dummy::Notification {

namespace SDKLog = Core::SDKLog;
using Core::Notification::GameNotificationChannel;
using Core::Notification::NotificationInfo;

// The wait makes this a coroutine that ends a frame later, so callers meet the same asynchronous
// shape as with a real prompt. It carries no outcome; GetPermissionStatus gives that.
Engine::Routine DummyLocalNotificationPlatform::RequestPermission() {
    co_await Engine::NextFrame();
}

// One line for each channel, so an empty list logs nothing.
void DummyLocalNotificationPlatform::SubscribeNotificationChannels(
    const std::vector<GameNotificationChannel>& channels) {
    for (const GameNotificationChannel& channel : channels) {
        SDKLog::Info(fmt::format("Dummy - Subscribed notification channel with \"{}\" id.", channel.Id), __func__);
    }
}

// The ids are not compared with the subscribed ones, as no list of those is kept.
void DummyLocalNotificationPlatform::UnsubscribeNotificationChannels(const Core::StringList& channelIds) {
    for (const std::string& id : channelIds) {
        SDKLog::Info(fmt::format("Dummy - Unsubscribed notification channel with \"{}\" id.", id), __func__);
    }
}

// Only the delivery time is used; the other parameters are left unnamed because nothing reads
// them.
int DummyLocalNotificationPlatform::SendNotification(const std::string&, const std::string&,
                                                     Core::TimePoint deliveryTime, int, std::optional<int>, bool,
                                                     const std::string&, const std::string&, const std::string&,
                                                     const std::string&) {
    const Engine::Calendar::DateTime time = Engine::Calendar::ToLocal(deliveryTime);
    // Month comes first, and all but the year are padded to two digits: month 3, day 5, year 2024
    // at 9:7:2 reads 03/05/2024 09:07:02.
    SDKLog::Info(fmt::format("Dummy - Send notification. Delivery time: {:02}/{:02}/{} {:02}:{:02}:{:02}", time.month,
                             time.day, time.year, time.hour, time.minute, time.second),
                 __func__);
    // Nothing was scheduled, so there is no id that could be cancelled later.
    return NoNotification;
}

void DummyLocalNotificationPlatform::CancelNotification(int notificationId) {
    SDKLog::Info(fmt::format("Dummy - Canceled notification with \"{}\" id.", notificationId), __func__);
}

void DummyLocalNotificationPlatform::CancelAllNotifications() {
    SDKLog::Info("Dummy - Canceled all notifications.", __func__);
}

void DummyLocalNotificationPlatform::DismissNotification(int notificationId) {
    SDKLog::Info(fmt::format("Dummy - Dismissed notification with \"{}\" id.", notificationId), __func__);
}

void DummyLocalNotificationPlatform::DismissAllNotifications() {
    SDKLog::Info("Dummy - Dismissed all notifications.", __func__);
}

void DummyLocalNotificationPlatform::OpenNotificationSettings() {
    SDKLog::Info("Dummy - Opened Notification Settings.", __func__);
}

void DummyLocalNotificationPlatform::RequestSaveLastNotification() {
    SDKLog::Info("Dummy - Request Save Last Notification.", __func__);
}

// Logs on each call although it only reads, so polling it fills the log.
std::optional<NotificationInfo> DummyLocalNotificationPlatform::GetLastNotificationInfo() const {
    SDKLog::Info("Dummy - Get Last Notification Info.", __func__);
    return std::nullopt;
}

// Absent rather than empty text, so a caller can tell that no notification was opened.
std::optional<std::string> DummyLocalNotificationPlatform::GetOpenedNotificationData() const {
    SDKLog::Info("Dummy - Get Opened Notification Data.", __func__);
    return std::nullopt;
}

} // namespace Tovarin::MarketingSDK::Dummy::Notification
