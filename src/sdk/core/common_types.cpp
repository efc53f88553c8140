/*
 * Turns JSON members into loosely typed values and such values into text, choosing in both
 * directions by the type actually held.
 */
#include "sdk/core/common_types.h"

#include "engine/platform/json.h"

namespace Tovarin::MarketingSDK::Core {
namespace {

struct TextForm {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(const auto& value) const { return Engine::ToText(value); }
};

AnyValue ToAnyValue(const Engine::Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Whole numbers stay integers, so 3 arrives as a 64-bit integer and 3.0 as a double.
    if (json.is_number()) {
        return json.is_number_integer() ? AnyValue(json.get<std::int64_t>()) : AnyValue(json.get<double>());
    }
    // A null ends here as well and, like a list or an object, becomes std::monostate.
    return json.is_string() ? AnyValue(json.get<std::string>()) : AnyValue();
}

} // namespace

Parameters ToParameters(const Engine::Json& object) {
    Parameters parameters;
    for (const auto& [key, value] : object.items()) {
        parameters.emplace_back(key, ToAnyValue(value));
    }
    return parameters;
}

std::string ToString(const AnyValue& value) {
    return std::visit(TextForm(), value);
}

} // namespace Tovarin::MarketingSDK::Core
