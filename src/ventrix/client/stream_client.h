#pragma once

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/http.h"
#include "ventrix/core/event_list.h"

#include <mutex>
#include <span>
#include <stdexcept>

namespace Tovarin::Ventrix::Client {

/// A request got no usable answer: it did not get through, was cancelled, or came back as garbage.
class StreamClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A service refused a request. Its own words are left out, because they can quote the credentials.
class StreamServiceError : public std::runtime_error {
public:
    StreamServiceError(int status, std::string type);

    int Status() const { return _status; }
    /// Such as "ThrottlingException"; empty when the answer names none.
    const std::string& Type() const { return _type; }

private:
    int _status;
    std::string _type;
};

struct StreamRecord {
    std::string data;
    std::string partitionKey;

    /// Whether the service would take a record of this size and key.
    bool IsWithinLimits() const;
    bool IsTooLarge() const;
};

/// What the stream says about a request of many records.
struct PutRecordsResponse {
    int failedRecordCount = 0;
    /// One for each result entry; empty for a record that was not stored.
    std::vector<std::string> shardIds;
};

struct StreamSettings {
    std::string region;
    std::string identityPoolId;
    /// Full URLs; an empty one stands for the region's own host.
    std::string streamEndpoint;
    std::string identityEndpoint;

    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    int maxRetries = 3;
    /// The longest wait before the first retry; it doubles with each further one.
    std::chrono::milliseconds retryDelay{50};
};

/// Puts records into a Kinesis data stream, signing with the temporary credentials of a Cognito identity pool, which it
/// fetches when needed and renews ahead of their end. Failures that may pass are retried, and while the service
/// throttles it also spaces out its requests.
///
/// Calls block, take turns, and belong on a worker; they end promptly when their token asks. They fail with a
/// StreamClientError or a StreamServiceError. Neither those nor the log ever hold a credential.
class StreamClient {
public:
    explicit StreamClient(StreamSettings settings);

    /// How many of these records, from the first, fit into one request.
    static std::size_t CountForOneRequest(std::span<const StreamRecord> records);

    /// The id of the shard that took the record; empty when the answer has none.
    std::string PutRecord(const std::string& streamName, const StreamRecord& record, const std::stop_token& stop);
    PutRecordsResponse PutRecords(const std::string& streamName, std::span<const StreamRecord> records,
                                  const std::stop_token& stop);

private:
    JObject CallStream(std::string_view operation, const JObject& body, const std::stop_token& stop);
    /// Draws the lessons of a refusal, and says whether another attempt may fare better.
    bool LearnFrom(const StreamServiceError& refusal);
    std::chrono::milliseconds BackOff(int retry);

    const Engine::HttpSigning& Credentials(const std::stop_token& stop);
    void FetchCredentials(const std::stop_token& stop);
    JObject CallIdentity(std::string_view operation, const JObject& body, const std::stop_token& stop) const;
    Engine::HttpRequest NewRequest(std::string url, std::string target, const JObject& body) const;

    const StreamSettings _settings;

    /// Held for a whole call.
    std::mutex _turn;
    Engine::RandomGenerator _random;
    std::string _identityId;
    std::optional<Engine::HttpSigning> _credentials;
    double _renewalUnixTime = 0.0;
    /// The pause before every request; zero unless the service has been throttling.
    std::chrono::milliseconds _pace{0};
};

} // namespace Tovarin::Ventrix::Client
