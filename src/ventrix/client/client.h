#pragma once

#include "ventrix/client/events.h"
#include "ventrix/core/constants.h"

#include <atomic>

namespace Tovarin::Ventrix::Client {

namespace Constants {

/// The keys of endpoints.json that hold the configuration servers' addresses.
inline constexpr const char* CONFIG_URL = "ventrixProductionUrl";
inline constexpr const char* DEV_CONFIG_URL = "ventrixSandboxUrl";

inline constexpr int TRY_DELAY_MILLIS = 100;
inline constexpr int MAX_TRY_COUNT = 8;

} // namespace Constants

/// The download of the configuration. Each routine leaves its result, or nothing, in `config`.
namespace Utils {

/// Tries again after each failed attempt, with waits of game time that double. An error of an attempt ends it at once,
/// and so does an empty address.
Engine::Routine FetchAnalyticsConfigAsync(std::string url, std::optional<AnalyticsConfig>* config);

/// One attempt, made on a worker. A time-out and an answer that is no configuration are errors.
Engine::Routine GetAnalyticsConfigAsync(std::string url, std::optional<AnalyticsConfig>* config);

} // namespace Utils

/// The network side of the analytics client: it finds out where events are to go, and then sends them there.
class Client {
public:
    using BatchCallback = std::function<void(bool success, const FailedPositions& failedPositions)>;

    /// Downloads the configuration, chooses a region and sets up its stream. `Initialized` then says how that went.
    static Engine::Routine Initialize(Enums::Environment environment);
    /// Any thread may ask.
    static bool Initialized() { return _initialized; }

    /// What the last `Initialize` found. Main thread only.
    static inline std::optional<Ventrix::Client::AnalyticsConfig> AnalyticsConfig;
    static inline std::optional<Ventrix::Client::Region> Region;

    // The sends block and call back before they return, so they belong on a worker.

    /// Until the client is initialised this does nothing, and does not call back.
    static void SendBatchedEvents(const EventList& events, const BatchCallback& onComplete,
                                  const std::stop_token& stop = {});
    /// Until the client is initialised this fails at once.
    static void SendEvent(const JObject& eventData, const std::function<void(bool success)>& onComplete = {},
                          const std::stop_token& stop = {});

    /// Forgets what this run has learnt, as if the program had been started again.
    static void ForgetRun();

private:
    static constexpr const char* TAG = "Client";

    static inline std::atomic<bool> _initialized = false;
};

} // namespace Tovarin::Ventrix::Client
