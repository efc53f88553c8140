/*
 * Hands four fields of the quiet-hours settings to the debug console under one category, each with
 * a label that differs from its field's name.
 */
#include "sdk/adapters/notifications/notification_debug_options.h"

#include "engine/ui/debug_console.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Production::Notification {

void NotificationDebugOptions::Register(Core::Settings& settings) {
    constexpr const char* Category = "Notification Settings";
    // This must stay a reference: a copy would end with this call, while the console entries go on
    // using the variables.
    Core::Notification::NotificationPeriodTime& quietHours = settings.notificationPeriodTime;
    Engine::DebugConsole::AddVariable(Category, "NotificationEndTime", quietHours.endHour);
    Engine::DebugConsole::AddVariable(Category, "NotificationStartTime", quietHours.startHour);
    Engine::DebugConsole::AddVariable(Category, "NotificationAddTime", quietHours.addMaxHours);
    Engine::DebugConsole::AddVariable(Category, "MaxDelayedNotificationCount", quietHours.maxQueueCount);
}

} // namespace Tovarin::MarketingSDK::Production::Notification
