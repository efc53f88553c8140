/*
 * Turns a pending notification into the contract's info record, and that record into JSON text and
 * back. Writing and reading walk one shared field list, so the member names agree in both
 * directions. The delivery time is handled beside that list because it needs a conversion.
 */
#include "sdk/adapters/notifications/notification_info_json.h"

#include "engine/platform/date_ticks.h"
#include "engine/platform/json.h"

namespace Tovarin::MarketingSDK::Production::Notification {
namespace {

namespace Calendar = Engine::Calendar;
using Core::Notification::NotificationInfo;

/// Every field but the delivery time, which is stored as UTC ticks.
void ForEachPlainField(auto& info, const auto& visit) {
    // `info` is const when writing and mutable when reading, so this one list serves both. A field
    // missing here is neither stored nor restored, and nothing reports it.
    visit("Reschedule", info.Reschedule);
    visit("Id", info.Id);
    visit("Title", info.Title);
    visit("Body", info.Body);
    visit("Subtitle", info.Subtitle);
    visit("Data", info.Data);
    visit("Group", info.Group);
    visit("BadgeNumber", info.BadgeNumber);
    visit("ShouldAutoCancel", info.ShouldAutoCancel);
    visit("Scheduled", info.Scheduled);
    visit("SmallIcon", info.SmallIcon);
    visit("LargeIcon", info.LargeIcon);
}

Engine::Json WriteInfo(const NotificationInfo& info) {
    Engine::Json json;
    ForEachPlainField(info, [&](const char* name, const auto& field) { json[name] = Engine::ToJson(field); });
    // A missing time is written as null, so the member is present either way.
    json["DeliveryTime"] = info.DeliveryTime ? Engine::Json(Calendar::ToUtcTicks(*info.DeliveryTime)) : Engine::Json();
    return json;
}

NotificationInfo ReadInfo(const Engine::JsonReader& json) {
    NotificationInfo info;
    ForEachPlainField(info, [&](const char* name, auto& field) { json[name].Read(field); });
    // Tests whether a value is there, not the number itself, so a stored 0 still counts as a time.
    if (const auto ticks = json["DeliveryTime"].As<std::optional<std::int64_t>>()) {
        info.DeliveryTime = Calendar::FromUtcTicks(*ticks);
    }
    return info;
}

} // namespace

NotificationInfo ToNotificationInfo(const PendingNotification& pending) {
    const IGameNotification& source = *pending.Notification;
    // Designated initializers must follow the order in which NotificationInfo declares its fields.
    // The notification's priority and its delayed flag are not carried over.
    return {.Reschedule = pending.Reschedule,
            .Id = source.Id(),
            .Title = source.Title(),
            .Body = source.Body(),
            .Subtitle = source.Subtitle(),
            .Data = source.Data(),
            .Group = source.Group(),
            .BadgeNumber = source.BadgeNumber(),
            .ShouldAutoCancel = source.ShouldAutoCancel(),
            .DeliveryTime = source.DeliveryTime(),
            .Scheduled = source.Scheduled(),
            .SmallIcon = source.SmallIcon(),
            .LargeIcon = source.LargeIcon()};
}

std::string NotificationInfoToJsonText(const std::optional<NotificationInfo>& info) {
    return Engine::ToJsonText(info ? WriteInfo(*info) : Engine::Json());
}

std::optional<NotificationInfo> NotificationInfoFromJsonText(std::string_view text, std::string_view source) {
    const Engine::Json json = Engine::ParseJson(text, source);
    // Null is caught before ReadInfo, which would look for members in it. The source name goes
    // along with the JSON for the reader to use.
    return json.is_null() ? std::nullopt : std::optional(ReadInfo({json, std::string(source)}));
}

} // namespace Tovarin::MarketingSDK::Production::Notification
