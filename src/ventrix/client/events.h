#pragma once

#include "ventrix/client/analytics_config.h"
#include "ventrix/core/event_list.h"

#include <stop_token>

namespace Tovarin::Ventrix::Client {

/// The positions within a batch of the events to send again; nothing when none has to be.
using FailedPositions = std::optional<std::vector<int>>;

/// Turns events into records of the chosen region's stream. The sends block, so they belong on a worker, and throw
/// before `Initialize`.
namespace Events {

void CreateAccessToken(const Region& region);
inline void Initialize(const Region& region) {
    CreateAccessToken(region);
}

/// Sends as many requests as the service's limits call for. An event counts as delivered only when an answer that adds
/// up gives it a shard. One that the service would never take is dropped with a warning, not listed as failed. Without
/// credentials (or on a quit while they are fetched) the first request throws a CredentialsError (a
/// CredentialsCanceled); a later request leaves its own events and the rest as failed, as what the earlier ones stored
/// is settled.
FailedPositions PutRecords(const EventList& events, const std::stop_token& stop = {});
inline FailedPositions SendBatchedEvents(const EventList& events, const std::stop_token& stop = {}) {
    return PutRecords(events, stop);
}

/// Says whether the stream took the event. A refusal by the service is thrown, as a StreamServiceError.
bool PutRecord(const JObject& eventData, const std::stop_token& stop = {});
inline bool SendEvent(const JObject& eventData, const std::stop_token& stop = {}) {
    return PutRecord(eventData, stop);
}

} // namespace Events

} // namespace Tovarin::Ventrix::Client
