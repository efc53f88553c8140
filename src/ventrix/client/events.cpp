#include "ventrix/client/events.h"

#include "engine/platform/json.h"
#include "sdk/core/sdk_log.h"
#include "ventrix/client/stream_client.h"
#include "ventrix/core/ventrix_logs.h"

namespace Tovarin::Ventrix::Client::Events {
namespace {

constexpr const char* Tag = "Events";

/// Shared, so that a send under way keeps the client that it began with.
struct Stream {
    std::shared_ptr<StreamClient> client;
    std::string name;
};

std::mutex streamLock;
Stream chosenStream;

Stream ChosenStream() {
    const std::scoped_lock lock(streamLock);
    if (!chosenStream.client) {
        throw Engine::Error("No region has been chosen");
    }
    return chosenStream;
}

/// Nothing for an event that the service would never take.
std::optional<StreamRecord> ToRecord(const JObject& event) {
    const auto uuid = event.find("event_uuid");
    StreamRecord record{Engine::ToJsonText(event),
                        uuid != event.end() && uuid->is_string() ? uuid->get<std::string>() : ""};
    if (!record.IsWithinLimits()) {
        // One that is too large is what a player's data would lose, so it is told where the game's log keeps it.
        if (const auto name = event.find("event_name"); record.IsTooLarge()) {
            VentrixLogs::Error(fmt::format("The event '{}' of {} bytes is too large for the stream and is dropped",
                                           name != event.end() && name->is_string() ? name->get<std::string>() : "",
                                           record.data.size()),
                               Tag);
        } else {
            VentrixLogs::Warning("An event has no usable event_uuid or is too large! Skipping event...", Tag);
        }
        return std::nullopt;
    }

    if (VentrixLogs::IsEnabled(Sdk::LogLevel::Info)) {
        VentrixLogs::Info("Putting event : " + Sdk::SDKLog::Mask(record.data), Tag);
    }
    return record;
}

void RequireConsistency(const PutRecordsResponse& response, std::size_t recordCount) {
    if (response.shardIds.size() != recordCount ||
        std::ranges::count(response.shardIds, "") != response.failedRecordCount) {
        throw StreamClientError("PutRecords: the answer does not match the request");
    }
}

/// The shard that took each record of one request; empty where none did.
std::vector<std::string> Deliver(const Stream& stream, std::span<const StreamRecord> records,
                                 const std::stop_token& stop) {
    try {
        PutRecordsResponse response = stream.client->PutRecords(stream.name, records, stop);
        RequireConsistency(response, records.size());

        const int failed = response.failedRecordCount;
        const int stored = static_cast<int>(records.size()) - failed;
        VentrixLogs::Info(failed == 0
                              ? fmt::format("All Records Successfully Sent : {}", stored)
                              : fmt::format("Failed Records: {} \nSuccessful Records Sent : {}", failed, stored),
                          Tag);
        return std::move(response.shardIds);
    } catch (const CredentialsError&) {
        // Nothing was sent, and nothing of the batch can be until there are credentials.
        throw;
    } catch (const CredentialsCanceled&) {
        throw;
    } catch (const std::exception& error) {
        VentrixLogs::Warning(fmt::format("Failed Records Sent : {}", error.what()), "PutRecords");
        return std::vector<std::string>(records.size());
    }
}

} // namespace

void CreateAccessToken(const Region& region) {
    if (!region.HasSoundName()) {
        throw Engine::Error("The region's name is malformed");
    }

    const StreamSettings settings{.region = region.region,
                                  .identityPoolId = region.poolId,
                                  .streamEndpoint = Engine::Config::Text("endpoints.json", "streamEndpoint"),
                                  .identityEndpoint = Engine::Config::Text("endpoints.json", "identityEndpoint")};
    const std::scoped_lock lock(streamLock);
    chosenStream = {std::make_shared<StreamClient>(settings), region.streamName};
}

FailedPositions PutRecords(const EventList& events, const std::stop_token& stop) {
    VentrixLogs::Info("Put Records Called", Tag);
    const Stream stream = ChosenStream();

    std::vector<StreamRecord> records;
    std::vector<int> positions;
    for (std::size_t position = 0; position < events.size(); ++position) {
        if (std::optional<StreamRecord> record = ToRecord(events[position])) {
            records.push_back(std::move(*record));
            positions.push_back(static_cast<int>(position));
        }
    }
    VentrixLogs::Info("Record Formatted", "PutRecords");

    std::vector<int> failed;
    for (std::size_t next = 0; next < records.size();) {
        const auto unsent = std::span(records).subspan(next);
        std::vector<std::string> shards;
        try {
            shards = Deliver(stream, unsent.first(StreamClient::CountForOneRequest(unsent)), stop);
        } catch (const StreamClientError&) { // no credentials, or a quit while they were fetched
            if (next == 0) {
                throw;
            }
            // An earlier request stored records of this batch: those are settled, the rest go again later.
            failed.insert(failed.end(), positions.begin() + static_cast<std::ptrdiff_t>(next), positions.end());
            break;
        }
        for (const std::string& shard : shards) {
            if (shard.empty()) {
                failed.push_back(positions[next]);
            }
            ++next;
        }
    }
    return failed.empty() ? FailedPositions() : failed;
}

bool PutRecord(const JObject& eventData, const std::stop_token& stop) {
    VentrixLogs::Info("Put Record Called", Tag);
    const Stream stream = ChosenStream();

    try {
        const std::optional<StreamRecord> record = ToRecord(eventData);
        const bool isStored = record && !stream.client->PutRecord(stream.name, *record, stop).empty();
        VentrixLogs::Info(isStored ? "Record Successfully Sent" : "Failed Record", Tag);
        return isStored;
    } catch (const StreamClientError& error) {
        VentrixLogs::Warning(fmt::format("Failed Record Sent : {}", error.what()), "PutRecord");
        return false;
    }
}

} // namespace Tovarin::Ventrix::Client::Events
