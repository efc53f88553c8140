#pragma once

#include "sdk/core/common_types.h"

namespace Jestrum {

/// Sends the game's own events to the Ventrix client.
class VentrixEventHelper {
public:
    /// The name and the keys are sent in snake case. Throws, and sends nothing, when two keys become the same.
    static void SendCustomEvent(const std::string& eventName,
                                const std::optional<Sdk::Parameters>& parameters = std::nullopt);
};

} // namespace Jestrum
