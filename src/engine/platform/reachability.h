#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// Whether the device is attached to a network. This says nothing about any particular server, and sends nothing.
/// Cheap enough to ask every frame, from any thread.
namespace Reachability {

NetworkReachability Current();

inline bool IsReachable() {
    return Current() != NetworkReachability::NotReachable;
}

/// Fixes the answer; nothing returns to looking at the network interfaces.
void Override(std::optional<NetworkReachability> reachability);

/// Applies the "reachability" setting of endpoints.json: "auto", "on" or "off". Throws a JsonError for anything else.
void ApplyConfig();

} // namespace Reachability
} // namespace Engine
