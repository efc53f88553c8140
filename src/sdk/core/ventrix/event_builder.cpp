#include "sdk/core/ventrix/event_builder.h"

#include "engine/core/log.h"
#include "engine/platform/json.h"

#include <algorithm>

namespace Tovarin::Ventrix::Events {
namespace {

using Engine::Json;

constexpr const char* LiftedKeys[] = {"user_data_app_name", "user_data_version", "event_name", "event_schema_version"};

/// Objects merge key by key and arrays place by place; any other value replaces the old one, unless it is null.
void Merge(Json& target, const Json& incoming) {
    if (target.is_object() && incoming.is_object()) {
        for (const auto& [key, value] : incoming.items()) {
            Merge(target[key], value);
        }
    } else if (target.is_array() && incoming.is_array()) {
        for (std::size_t index = 0; index < incoming.size(); ++index) {
            Merge(target[index], incoming[index]);
        }
    } else if (!incoming.is_null()) {
        target = incoming;
    }
}

} // namespace

EventBuilder& EventBuilder::AddEventData(const Part& analyticData) {
    if (std::ranges::find(_datas, &analyticData) == _datas.end()) {
        _datas.push_back(&analyticData);
    }
    return *this;
}

Json EventBuilder::ToJObject() const {
    if (_datas.empty()) {
        return nullptr;
    }
    if (_containerData == nullptr) {
        throw Engine::Error("The event has no container data");
    }

    Json eventData;
    for (const Part* part : _datas) {
        Merge(eventData, part->ToJObject());
    }

    Json event = _containerData->ToJObject();
    for (const char* key : LiftedKeys) {
        if (eventData.contains(key)) {
            event[key] = std::move(eventData[key]);
            eventData.erase(key);
        }
    }
    event["event_data"] = std::move(eventData);
    return event;
}

std::string EventBuilder::ToString() const {
    return _datas.empty() ? "" : Engine::ToJsonText(ToJObject());
}

} // namespace Tovarin::Ventrix::Events
