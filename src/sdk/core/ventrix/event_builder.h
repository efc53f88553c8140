#pragma once

#include "sdk/core/ventrix/record.h"

namespace Tovarin::Ventrix::Events {

/// Merges a common block, a payload and its user data into the one JSON object that the service takes for an event. It
/// only refers to the records, which must outlive its use.
class EventBuilder {
public:
    using Part = Sdk::Ventrix::Events::Data::IAnalyticData;

    void SetContainerData(const Part& container) { _containerData = &container; }
    /// A record that is already there is not added again.
    EventBuilder& AddEventData(const Part& analyticData);
    void Reset() { *this = EventBuilder(); }

    /// The common block's keys, then the names and versions of user data and payload, then the rest of the parts under
    /// "event_data". Null without parts. Throws an Engine::Error when a record breaks a check or there is no container.
    nlohmann::ordered_json ToJObject() const;
    /// On one line; empty without parts.
    std::string ToString() const;

private:
    const Part* _containerData = nullptr;
    std::vector<const Part*> _datas;
};

} // namespace Tovarin::Ventrix::Events
