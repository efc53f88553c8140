/*
 * Turns a game event into a custom message with snake case names and hands it to the Ventrix
 * client, if there is one. The message is built before the client is looked up, so a clash of keys
 * throws even when nothing would be sent.
 */
#include "game/core/services/ventrix_event_helper.h"

#include "engine/core/log.h"
#include "game/core/services/custom_message_data.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/utilities/utils.h"
#include "sdk/core/ventrix/ventrix_manager.h"

namespace Jestrum {
namespace {

using Sdk::Utilities::Utils::ToSnakeCase;

Sdk::Parameters WithSnakeCaseKeys(const Sdk::Parameters& parameters) {
    Sdk::Parameters converted;
    for (const auto& [key, value] : parameters) {
        std::string name = ToSnakeCase(key);
        // Different keys can convert to the same name, so the check compares converted names with
        // those already taken. It scans the list for each key, which suits short lists.
        if (std::ranges::count(converted, name, &Sdk::Parameters::value_type::first) > 0) {
            throw Engine::Error("A custom event has two parameters named {}.", name);
        }
        converted.emplace_back(std::move(name), value);
    }
    return converted;
}

} // namespace

void VentrixEventHelper::SendCustomEvent(const std::string& eventName,
                                         const std::optional<Sdk::Parameters>& parameters) {
    const auto message = std::make_shared<Tovarin::Ventrix::Events::Data::CustomMessageData>(
        ToSnakeCase(eventName), parameters ? std::optional(WithSnakeCaseKeys(*parameters)) : std::nullopt);

    if (const auto ventrix = Sdk::MarketingSDK::Ventrix()) {
        ventrix->SendEvent(Sdk::Ventrix::Events::Data::LogData("custom", message));
    }
}

} // namespace Jestrum
