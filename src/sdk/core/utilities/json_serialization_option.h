/*
 * Names the content type for JSON requests and reads response text into a value of the caller's
 * type, turning a parse error into a log entry and an empty value. Both log entries pass the text
 * through SDKLog::Mask.
 */
#pragma once

#include "engine/platform/json.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/tovarin_http_client.h"

namespace Tovarin::MarketingSDK::Core::Utilities {

/// Bodies in JSON.
class JsonSerializationOption : public ISerializationOption {
public:
    std::string ContentType() const override { return "application/json"; }

    /// Text that does not fit is logged and gives T's empty value.
    template <class T>
    T Deserialize(const std::string& text) const {
        try {
            const Engine::Json json = Engine::ParseJson(text, "response");
            // Keys that T does not know are ignored, so a response may carry extra fields and
            // still be read.
            T value = Engine::JsonReader(json, "response", Engine::UnknownKeys::Ignore).As<T>();
            SDKLog::Info("Success: " + SDKLog::Mask(text), "Deserialize");
            return value;
        } catch (const Engine::JsonError& error) {
            SDKLog::Error(fmt::format("Could not parse response {}. {}", SDKLog::Mask(text), error.what()),
                          "Deserialize");
            // The caller cannot tell this from a response whose values are all empty; only the log
            // shows the difference.
            return T{};
        }
    }
};

} // namespace Tovarin::MarketingSDK::Core::Utilities
