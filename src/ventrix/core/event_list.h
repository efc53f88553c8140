#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Tovarin::Ventrix {

/// A finished event, as it is cached and sent.
using JObject = nlohmann::ordered_json;
using EventList = std::vector<JObject>;

} // namespace Tovarin::Ventrix
