#pragma once

#include "engine/scene/routine.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovarin::Ventrix::Client {

/// One place to which events can be sent.
struct Region {
    /// The host[:port] that answers the region's ping.
    std::string cloudPing;
    /// The system name, such as "eu-west-1".
    std::string region;
    std::string poolId;
    std::string streamName;

    // Both values become part of an address, so a downloaded one is used only when it can be nothing else.
    bool HasSoundName() const;
    bool HasSoundPingHost() const;
};

struct ClientConfig {
    /// How long a session survives in the background, in seconds.
    int sessionIdleTimeout = 60;
    /// A cache file takes one event more than this.
    int batchSize = 10;
    /// The pause between two upload passes.
    int batchTimeoutMs = 2000;
};

/// What the configuration server answers. A text that it leaves out is empty.
struct AnalyticsConfig {
    std::string status;
    std::string defaultRegion;
    std::string bestRegion;
    std::vector<Region> regions;
    /// The player's public address, as the server saw it.
    std::string requestIp;
    ClientConfig config;

    /// Names may be in any letter case, and unknown ones are ignored. Nothing for the text "null"; a JsonError for any
    /// other text that is no configuration.
    static std::optional<AnalyticsConfig> Parse(std::string_view text);

    /// An empty region when there is none of that name.
    Region GetRegion(std::string_view name) const;
    Region GetDefaultRegion() const { return GetRegion(defaultRegion); }

    /// Runs the race with a fresh nonce and names its winner in `bestRegion`.
    Engine::Routine FindBestRegionAsync(std::optional<Region>* winner);

    /// Pings all regions at once, for up to a second. The first to answer wins, whatever it says; without any answer,
    /// the first of the list. Pings still under way are cancelled when the routine ends or is stopped.
    Engine::Routine PingRegionsAsync(std::string nonce, std::optional<Region>* winner) const;
};

/// Warns that a step of the start-up has failed, in the one form that all of them use.
void WarnOfFailure(std::string_view operation, std::string_view message);

} // namespace Tovarin::Ventrix::Client
