/*
 * Keeps the SDK's remote values as static fields and answers which fields the rest of the code may
 * treat as remote. Registering a class stores its fields in _definitions and, in _defaults, one
 * closure per value that can write the present value back. Fields() lists the SDK's two classes
 * first and then the registered ones, while RestoreDefaults() runs the closures. The notification
 * values pass between these fields and a period object through CopyFrom and CopyTo.
 */
#include "sdk/core/remote_config/remote_config_definitions.h"

#include "sdk/core/notification/notification_period_time.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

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

void BoundSdkRemoteValues() {
    using RemoteConfig::RemoteValueBounds;
    // Within reads the Ranges table of the class: a cooldown must be at least 0, and a factor list
    // holds 1 to 100 numbers from 0 to 63.
    RemoteValueBounds::Within<MarketingSDKRemoteConfigs>();
    RemoteValueBounds::Within<NotificationRemoteConfigs>();

    const auto isTimeOfDay = [](const std::string& text) {
        return Notification::NotificationPeriodTime::IsTimeOfDay(text);
    };
    // The notification Ranges table names only the two numeric fields, so the two texts get their
    // rule by hand.
    RemoteValueBounds::Add<std::string>("NotificationEndTime", NotificationRemoteConfigs::NotificationEndTime,
                                        isTimeOfDay);
    RemoteValueBounds::Add<std::string>("NotificationStartTime", NotificationRemoteConfigs::NotificationStartTime,
                                        isTimeOfDay);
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
        // Has to run before the move below, which hands the vector over to _definitions.
        Remember(fields);
        _definitions.emplace_back(definition, std::move(fields));
    }
}

void RemoteConfigDefinitions::Remember(const std::vector<Engine::Field>& fields) {
    for (const Engine::Field& field : fields) {
        std::visit(
            [](auto variable) {
                if constexpr (std::is_pointer_v<decltype(variable)>) {
                    // The pointer and a copy of the value are captured together, so a later fetch
                    // cannot alter the copy: a field registered at 30 and fetched as 45 goes back
                    // to 30.
                    _defaults.emplace_back([variable, value = *variable] { *variable = value; });
                } else if constexpr (std::same_as<decltype(variable), Engine::Field::Enum>) {
                    _defaults.emplace_back([variable, value = variable.get(variable.variable)] {
                        variable.set(variable.variable, value);
                    });
                }
            },
            field.Variable());
    }
}

void RemoteConfigDefinitions::RestoreDefaults() {
    // The SDK's own classes are not registered: their values are remembered the first time, before any launch.
    static const bool isOwnRemembered = [] {
        Remember(Engine::StaticFieldsOf<MarketingSDKRemoteConfigs>());
        Remember(Engine::StaticFieldsOf<NotificationRemoteConfigs>());
        return true;
    }();
    static_cast<void>(isOwnRemembered);
    for (const std::function<void()>& restore : _defaults) {
        restore();
    }
}

} // namespace Tovarin::MarketingSDK::Core
