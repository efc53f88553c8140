/*
 * Tells how the machine is attached to a network, judged by its interfaces and not by contacting
 * any host. Current returns the fixed answer if Override or ApplyConfig set one, and otherwise a
 * result cached for RefreshInterval; one mutex guards all of this state.
 */
#include "engine/platform/reachability.h"

#include "engine/platform/json.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

namespace Engine::Reachability {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds RefreshInterval{2};

std::mutex mutex;
std::optional<NetworkReachability> fixedAnswer;
NetworkReachability lastSeen = NetworkReachability::NotReachable;
// Starts at the clock's epoch, so the first look is due at once.
Clock::time_point nextRefresh;

bool IsAttached(const ifaddrs& interface) {
    // getifaddrs also lists interfaces without an address, whose ifa_addr is null.
    const bool hasAddress = interface.ifa_addr != nullptr &&
                            (interface.ifa_addr->sa_family == AF_INET || interface.ifa_addr->sa_family == AF_INET6);
    return hasAddress && (interface.ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
}

NetworkReachability LookAtInterfaces() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }

    NetworkReachability best = NetworkReachability::NotReachable;
    for (const ifaddrs* interface = interfaces; interface != nullptr; interface = interface->ifa_next) {
        if (IsAttached(*interface)) {
            const bool isModem = std::string_view(interface->ifa_name).starts_with("ww");
            // The larger enumerator wins, so the result depends on their declared order. A name
            // like "wwan0" counts as a modem, "eth0" or "wlan0" as local.
            best = std::max(best, isModem ? NetworkReachability::ViaCarrierDataNetwork
                                          : NetworkReachability::ViaLocalAreaNetwork);
        }
    }
    ::freeifaddrs(interfaces);
    return best;
}

} // namespace

NetworkReachability Current() {
    const std::scoped_lock lock(mutex);
    if (fixedAnswer) {
        return *fixedAnswer;
    }

    if (Clock::now() >= nextRefresh) {
        lastSeen = LookAtInterfaces();
        // Counted from the end of the look; callers arriving meanwhile wait on the lock and share
        // its result.
        nextRefresh = Clock::now() + RefreshInterval;
    }
    return lastSeen;
}

void Override(std::optional<NetworkReachability> reachability) {
    const std::scoped_lock lock(mutex);
    fixedAnswer = reachability;
}

void ApplyConfig() {
    const std::string mode = Config::Text("endpoints.json", "reachability", "auto");
    if (mode == "auto") {
        Override(std::nullopt);
    } else if (mode == "on") {
        Override(NetworkReachability::ViaLocalAreaNetwork);
    } else if (mode == "off") {
        Override(NetworkReachability::NotReachable);
    } else {
        // Thrown before any Override, so the previous answer stays in force.
        throw JsonError("endpoints.json: reachability: expected one of auto, on, off");
    }
}

} // namespace Engine::Reachability
