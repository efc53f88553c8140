#pragma once

#include "sdk/adapters/notifications/game_notification.h"
#include "sdk/core/notification/notification_info.h"

namespace Tovarin::MarketingSDK::Production::Notification {

/// What the contract reports of a pending entry: its notification's fields, and whether it comes back.
Core::Notification::NotificationInfo ToNotificationInfo(const PendingNotification& pending);

// The form in which the last notification is kept in the stored settings: one line of JSON with a member for each
// field, and the delivery time as UTC ticks. "null" stands for none.

std::string NotificationInfoToJsonText(const std::optional<Core::Notification::NotificationInfo>& info);
/// Throws `Engine::JsonError` for a text that is not that form; `source` names the text in the message.
std::optional<Core::Notification::NotificationInfo> NotificationInfoFromJsonText(std::string_view text,
                                                                                 std::string_view source);

} // namespace Tovarin::MarketingSDK::Production::Notification
