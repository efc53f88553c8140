/*
 * Holds a custom event's name and optional parameters, and maps them to the record fields
 * custom_name and parameters.
 */
#pragma once

#include "sdk/core/ventrix/records/log_records.h"

namespace Tovarin::Ventrix::Events::Data {

/// What a custom event of the game's says.
struct CustomMessageData : Sdk::Ventrix::Events::Data::MessageData {
    // Both arguments are taken by value and moved, so temporaries reach the members without a
    // copy.
    CustomMessageData(std::string customName, std::optional<Sdk::Parameters> parameters)
        : CustomName(std::move(customName)), Parameters(std::move(parameters)) {}

    std::string CustomName;
    std::optional<Sdk::Parameters> Parameters;

private:
    void MapFields(Sdk::Ventrix::Events::Data::RecordFields& fields) override {
        fields.Map("custom_name", CustomName);
        fields.Map("parameters", Parameters);
    }
};

} // namespace Tovarin::Ventrix::Events::Data
