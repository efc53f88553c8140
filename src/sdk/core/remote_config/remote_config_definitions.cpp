#include "sdk/core/remote_config/remote_config_definitions.h"

#include "sdk/core/notification/notification_period_time.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core {

void NotificationRemoteConfigs::CopyFrom(const Notification::NotificationPeriodTime& period) {
    NotificationEndTime = period.endHour;
    NotificationStartTime = period.startHour;
    NotificationAddTime = period.addMaxHours;
    MaxDelayedNotificationCount = period.maxQueueCount;
}

void NotificationRemoteConfigs::CopyTo(Notification::NotificationPeriodTime& period) {
    period.endHour = NotificationEndTime;
    period.startHour = NotificationStartTime;
    period.addMaxHours = NotificationAddTime;
    period.maxQueueCount = MaxDelayedNotificationCount;
}

std::vector<Engine::Field> RemoteConfigDefinitions::Fields() {
    std::vector<Engine::Field> fields = Engine::StaticFieldsOf<MarketingSDKRemoteConfigs>();
    std::ranges::copy(Engine::StaticFieldsOf<NotificationRemoteConfigs>(), std::back_inserter(fields));
    for (const auto& definition : _definitions) {
        std::ranges::copy(definition.second, std::back_inserter(fields));
    }
    return fields;
}

void RemoteConfigDefinitions::Add(std::type_index definition, std::vector<Engine::Field> fields) {
    if (std::ranges::none_of(_definitions, [&](const auto& known) { return known.first == definition; })) {
        _definitions.emplace_back(definition, std::move(fields));
    }
}

} // namespace Tovarin::MarketingSDK::Core
