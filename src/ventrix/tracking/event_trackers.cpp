#include "ventrix/tracking/event_trackers.h"

#include "ventrix/client/client.h"
#include "ventrix/client/stream_client.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/utilities/run_on_worker.h"

#include <nlohmann/json.hpp>

namespace Tovarin::Ventrix::Tracking {
namespace {

using Caching::ICachedData;

constexpr const char* TAG = "AmazonEventTracker";

void KeepFailedEvents(const EventCacherManager& cache, const ICachedData& batch, const std::vector<int>& positions) {
    EventList failedEvents;
    for (const int position : positions) {
        failedEvents.push_back(batch.Events().at(static_cast<std::size_t>(position)));
    }
    cache.OnTrackResult(false, batch, &failedEvents);
}

/// Says whether the stream took any of the batch.
bool SendAndDeleteFile(const EventCacherManager& cache, const ICachedData& batch, const std::stop_token& stop) {
    if (batch.Events().empty()) {
        VentrixLogs::Info("Sending events failed", TAG);
        cache.OnTrackResult(false, batch, nullptr);
        return true;
    }

    bool isAnyTaken = false;
    const auto settle = [&](bool success, const Client::FailedPositions& failedPositions) {
        isAnyTaken = success || (failedPositions && failedPositions->size() < batch.Events().size());
        if (success) {
            cache.OnTrackResult(true, batch, nullptr);
        } else if (failedPositions) {
            KeepFailedEvents(cache, batch, *failedPositions);
        } else {
            cache.OnTrackResult(false, batch, &batch.Events());
        }
    };

    VentrixLogs::Info("Sending events", TAG);
    try {
        Client::Client::SendBatchedEvents(batch.Events(), settle, stop);
    } catch (const Client::CredentialsError&) {
        throw;
    } catch (const Client::CredentialsCanceled&) {
        throw;
    } catch (const std::exception&) {
        VentrixLogs::Warning("Error when sending events", TAG);
        settle(false, std::nullopt);
    }
    return isAnyTaken;
}

/// Says whether the pass was refused: no credentials, or a stream that took nothing it was sent.
bool RetrieveAndSendEvents(const EventCacherManager& cache, const std::stop_token& stop) {
    VentrixLogs::Info("Retrieve events", TAG);
    bool isAnySent = false;
    bool isAnyTaken = false;
    try {
        // A window of batches at a time, each let go once settled, so that the pass takes the same memory whatever
        // the backlog.
        for (Caching::Batches batches = cache.GetEvents(stop); !batches.empty(); batches = cache.GetMoreEvents(stop)) {
            for (std::unique_ptr<ICachedData>& batch : batches) {
                if (stop.stop_requested()) {
                    return false;
                }
                isAnyTaken = SendAndDeleteFile(cache, *batch, stop) || isAnyTaken;
                isAnySent = true;
                batch.reset();
            }
        }
    } catch (const Client::CredentialsError&) {
        // Every batch needs them, so the pass ends here, leaving this batch and the rest as they are, and the next
        // pass asks again after the loop's pause.
        VentrixLogs::Warning("No credentials for the stream! Ending the pass...", TAG);
        return true;
    } catch (const Client::CredentialsCanceled&) {
        // A quit: the batch and the rest stay as they are.
        return false;
    } catch (const std::exception&) {
        VentrixLogs::Warning("Error when retrieving events", TAG);
    }
    return isAnySent && !isAnyTaken;
}

std::future<bool> StartPass(const std::shared_ptr<EventCacherManager>& cache) {
    return Utilities::RunOnWorker([cache](const std::stop_token& stop) { return RetrieveAndSendEvents(*cache, stop); });
}

} // namespace

AmazonEventTracker::AmazonEventTracker(Engine::Ref<Engine::Component> host,
                                       std::shared_ptr<EventCacherManager> eventCacherManager, int senderWaitIntervalMS)
    : EventTrackerBase(std::move(eventCacherManager)), _host(std::move(host)),
      _senderWaitIntervalMS(senderWaitIntervalMS) {
    FlushEvents();
}

void AmazonEventTracker::FlushEvents() {
    if (!_loop.IsRunning()) {
        _loop = _host->StartRoutine(StartFlushing());
    }
}

Engine::Routine AmazonEventTracker::StartFlushing() {
    const std::chrono::duration<float> pause = std::chrono::milliseconds(_senderWaitIntervalMS);
    // A refusing service is not asked again sooner than the stream's own slowest back-off, whatever the setting.
    const std::chrono::duration<float> refusedPause =
        std::max(pause, std::chrono::duration<float>(Client::StreamClient::SlowestPace));
    while (_flushing) {
        std::future<bool> pass = StartPass(_eventCacherManager);
        co_await Utilities::UntilReady(pass);
        const bool wasRefused = pass.get();
        co_await Engine::Seconds((wasRefused ? refusedPause : pause).count());
    }
}

} // namespace Tovarin::Ventrix::Tracking
