#pragma once

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/http.h"
#include "ventrix/core/event_list.h"

#include <atomic>
#include <mutex>
#include <span>
#include <stdexcept>

namespace Tovarin::Ventrix::Client {

/// A request got no usable answer: it did not get through, was cancelled, or came back as garbage.
class StreamClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// No credentials could be had, so no request can be signed until they can: the identity service refused, or could not
/// be reached even after the retries.
class CredentialsError : public StreamClientError {
public:
    using StreamClientError::StreamClientError;
};

/// A quit cut the fetch of credentials short: no lack of them, and nothing of the batch is settled.
class CredentialsCanceled : public StreamClientError {
public:
    using StreamClientError::StreamClientError;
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
/// The device's clock may be off by days, and the service refuses a request signed more than a few minutes from its
/// own time. So the client keeps the offset between the two, learnt from the time that every answer of the services
/// carries, and from a refusal for the time, which is then tried again at once. It signs at the service's time and
/// judges the credentials' end by it.
///
/// Calls block, take turns, and belong on a worker; they end promptly when their token asks. They fail with a
/// StreamClientError or a StreamServiceError; a CredentialsError says that no call can succeed for now. Neither those
/// nor the log ever hold a credential.
class StreamClient {
public:
    explicit StreamClient(StreamSettings settings);

    /// How many of these records, from the first, fit into one request.
    static std::size_t CountForOneRequest(std::span<const StreamRecord> records);
    /// The longest pause the client puts between requests to a throttling service; a refused pass waits at least
    /// as long before the next.
    static constexpr std::chrono::milliseconds SlowestPace{1000};

    /// The id of the shard that took the record; empty when the answer has none.
    std::string PutRecord(const std::string& streamName, const StreamRecord& record, const std::stop_token& stop);
    PutRecordsResponse PutRecords(const std::string& streamName, std::span<const StreamRecord> records,
                                  const std::stop_token& stop);

    /// The service's time as this client has learnt it.
    Engine::Calendar::TimePoint ServiceNow() const;

private:
    JObject CallStream(std::string_view operation, const JObject& body, const std::stop_token& stop);
    /// Makes a request until it succeeds, or fails in a way that another attempt would not mend.
    JObject WithRetries(std::string_view operation, Engine::HttpRequest& request, const std::stop_token& stop);
    /// One request, without retries. The answer is a JSON object; a refusal is thrown as a StreamServiceError.
    JObject Exchange(std::string_view operation, Engine::HttpRequest& request, const std::stop_token& stop);
    /// Takes the service's time from an answer that the service gave. Says whether a refusal may have been for the
    /// time.
    bool LearnTime(const Engine::HttpResponse& response, std::string_view errorType, bool wasSigned);
    /// Draws the lessons of a refusal, and says whether another attempt may fare better.
    bool LearnFrom(const StreamServiceError& refusal);
    std::chrono::milliseconds BackOff(int retry);

    const Engine::HttpSigning& Credentials(const std::stop_token& stop);
    void FetchCredentials(const std::stop_token& stop);
    JObject CallIdentity(std::string_view operation, const JObject& body, const std::stop_token& stop);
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
    /// The service's clock minus the device's. Read by any thread.
    std::atomic<std::chrono::milliseconds::rep> _clockOffset{0};
    /// The last refusal was one for the time, and it moved the offset.
    bool _isRefusalForTime = false;
};

} // namespace Tovarin::Ventrix::Client
