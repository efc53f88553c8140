#pragma once

#include "sdk/core/ventrix/record.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Constants {

inline constexpr std::int64_t EVENT_SCHEMA_VERSION = 1;

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Constants

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// What happened: the part of an event that gives it its name.
struct EventPayload : IAnalyticData {
    virtual std::string EventName() const = 0;

protected:
    void MapFields(RecordFields& fields) override {
        fields.MapFixed("event_name", EventName());
        fields.MapFixed("event_schema_version", Constants::EVENT_SCHEMA_VERSION);
    }
};

/// A country or language as the service wants it: the first two letters in lower case, or "zz" when there are fewer.
std::string ToTwoLetterCode(std::string_view text);

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
