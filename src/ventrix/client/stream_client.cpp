#include "ventrix/client/stream_client.h"

#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "ventrix/core/ventrix_logs.h"

#include <condition_variable>
#include <random>

namespace Tovarin::Ventrix::Client {
namespace {

using Engine::Json;
using Milliseconds = std::chrono::milliseconds;

constexpr const char* Tag = "StreamClient";
constexpr const char* StreamService = "kinesis";
constexpr const char* IdentityService = "cognito-identity";

constexpr std::size_t Mebibyte = 1024 * 1024;
constexpr std::size_t MaxRecordSize = Mebibyte;
constexpr std::size_t MaxPartitionKeyLength = 256;
constexpr std::size_t MaxRequestRecords = 500;
constexpr std::size_t MaxRequestSize = 5 * Mebibyte;
/// Ample for the JSON around a record's values, and around the list of records.
constexpr std::size_t RecordFrameSize = 64;
constexpr std::size_t RequestFrameSize = 1024;

constexpr double RenewalLeadSeconds = 300.0;
constexpr Milliseconds SlowestPace{1000};

constexpr int StatusOk = 200;
constexpr int StatusTooManyRequests = 429;
constexpr int FirstServerErrorStatus = 500;

constexpr std::string_view ThrottlingTypes[] = {"ProvisionedThroughputExceededException", "ThrottlingException",
                                                "LimitExceededException", "TooManyRequestsException",
                                                "KMSThrottlingException"};
constexpr std::string_view StaleCredentialTypes[] = {"ExpiredTokenException", "UnrecognizedClientException",
                                                     "InvalidClientTokenId"};

/// The request did not reach the service, or its answer did not reach us.
class TransportError : public StreamClientError {
public:
    using StreamClientError::StreamClientError;
};

bool IsOneOf(std::string_view type, std::span<const std::string_view> types) {
    return std::ranges::find(types, type) != types.end();
}

std::string EndpointOf(std::string_view service, std::string_view region, const std::string& replacement) {
    const std::string_view domain = region.starts_with("cn-") ? "amazonaws.com.cn" : "amazonaws.com";
    return replacement.empty() ? fmt::format("https://{}.{}.{}/", service, region, domain) : replacement;
}

/// Null for garbage. The parser's complaint is dropped, because it quotes the text.
Json ParseQuietly(std::string_view text) {
    try {
        return Engine::ParseJson(text, Tag);
    } catch (const Engine::JsonError&) {
        return nullptr;
    }
}

/// Null unless `object` is one and has the key.
const Json& Member(const Json& object, const char* key) {
    static const Json missing;
    const auto found = object.find(key);
    return found != object.end() ? *found : missing;
}

/// Empty for anything but a text.
std::string TextMember(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

/// The name may follow its namespace and a '#'.
std::string ErrorType(const Json& answer) {
    const std::string type = TextMember(answer, "__type");
    return type.substr(type.find('#') + 1);
}

/// One request, without retries. The answer is a JSON object.
Json Exchange(std::string_view operation, const Engine::HttpRequest& request, const std::stop_token& stop) {
    const auto start = std::chrono::steady_clock::now();
    const Engine::HttpResponse response = Engine::Http::Fetch(request, stop);
    const auto duration = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
    VentrixLogs::Debug(fmt::format("{}: status {} after {} ms, {} bytes sent, {} received", operation, response.status,
                                   duration.count(), request.body.size(), response.body.size()),
                       Tag);

    if (response.result == Engine::HttpResult::ProtocolError) {
        throw StreamServiceError(response.status, ErrorType(ParseQuietly(response.body)));
    }
    if (!response.Succeeded()) {
        throw TransportError(fmt::format("{}: {}", operation, response.error));
    }

    Json answer = ParseQuietly(response.body);
    if (response.status != StatusOk || !answer.is_object()) {
        throw StreamClientError(fmt::format("{}: the answer is malformed", operation));
    }
    return answer;
}

/// Throws when a stop is requested, before or during the pause.
void Pause(Milliseconds duration, const std::stop_token& stop) {
    if (duration > Milliseconds::zero()) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
    }
    if (stop.stop_requested()) {
        throw StreamClientError("Canceled");
    }
}

Json ToRequestEntry(const StreamRecord& record) {
    return {{"Data", Engine::Crypto::ToBase64(record.data)}, {"PartitionKey", record.partitionKey}};
}

/// More than the service counts, so that its limit also holds for the bytes that travel.
std::size_t SizeOnTheWire(const StreamRecord& record) {
    const std::size_t base64Size = (record.data.size() + 2) / 3 * 4;
    return base64Size + Engine::ToJsonText(record.partitionKey).size() + RecordFrameSize;
}

} // namespace

StreamServiceError::StreamServiceError(int status, std::string type)
    : std::runtime_error(fmt::format("HTTP status {} {}", status, type)), _status(status), _type(std::move(type)) {}

bool StreamRecord::IsWithinLimits() const {
    return !partitionKey.empty() && partitionKey.size() <= MaxPartitionKeyLength && !IsTooLarge();
}

bool StreamRecord::IsTooLarge() const {
    return data.size() + partitionKey.size() > MaxRecordSize;
}

StreamClient::StreamClient(StreamSettings settings) : _settings(std::move(settings)), _random(std::random_device{}()) {}

std::size_t StreamClient::CountForOneRequest(std::span<const StreamRecord> records) {
    std::size_t count = 0;
    std::size_t size = RequestFrameSize;
    for (const StreamRecord& record : records) {
        size += SizeOnTheWire(record);
        if (count == MaxRequestRecords || (count > 0 && size > MaxRequestSize)) {
            break;
        }
        ++count;
    }
    return count;
}

std::string StreamClient::PutRecord(const std::string& streamName, const StreamRecord& record,
                                    const std::stop_token& stop) {
    Json body = ToRequestEntry(record);
    body["StreamName"] = streamName;
    return TextMember(CallStream("PutRecord", body, stop), "ShardId");
}

PutRecordsResponse StreamClient::PutRecords(const std::string& streamName, std::span<const StreamRecord> records,
                                            const std::stop_token& stop) {
    Json body = {{"StreamName", streamName}, {"Records", Json::array()}};
    std::ranges::transform(records, std::back_inserter(body["Records"]), ToRequestEntry);

    const Json answer = CallStream("PutRecords", body, stop);
    const Json& entries = Member(answer, "Records");
    const Json& failedCount = Member(answer, "FailedRecordCount");
    if (!entries.is_array() || !(failedCount.is_null() || failedCount.is_number_integer())) {
        throw StreamClientError("PutRecords: the answer is malformed");
    }

    PutRecordsResponse response;
    response.failedRecordCount = failedCount.is_null() ? 0 : failedCount.get<int>();
    for (const Json& entry : entries) {
        response.shardIds.push_back(TextMember(entry, "ShardId"));
    }
    return response;
}

Json StreamClient::CallStream(std::string_view operation, const Json& body, const std::stop_token& stop) {
    Engine::HttpRequest request = NewRequest(EndpointOf(StreamService, _settings.region, _settings.streamEndpoint),
                                             fmt::format("Kinesis_20131202.{}", operation), body);

    const std::scoped_lock lock(_turn);
    for (int retry = 0;; ++retry) {
        const bool isLastAttempt = retry == _settings.maxRetries;
        Pause(std::max(_pace, BackOff(retry)), stop);
        try {
            request.signing = Credentials(stop);
            Json answer = Exchange(operation, request, stop);
            _pace /= 2;
            return answer;
        } catch (const TransportError&) {
            if (isLastAttempt) {
                throw;
            }
        } catch (const StreamServiceError& refusal) {
            if (!LearnFrom(refusal) || isLastAttempt) {
                throw;
            }
        }
    }
}

bool StreamClient::LearnFrom(const StreamServiceError& refusal) {
    if (refusal.Status() == StatusTooManyRequests || IsOneOf(refusal.Type(), ThrottlingTypes)) {
        _pace = std::min(std::max(_pace * 2, _settings.retryDelay), SlowestPace);
        return true;
    }
    if (IsOneOf(refusal.Type(), StaleCredentialTypes)) {
        _credentials.reset();
        return true;
    }
    return refusal.Status() >= FirstServerErrorStatus;
}

Milliseconds StreamClient::BackOff(int retry) {
    if (retry == 0) {
        return Milliseconds::zero();
    }

    // The jitter keeps players who lost the service together from coming back together.
    const int longest = static_cast<int>(_settings.retryDelay.count()) << (retry - 1);
    return Milliseconds(_random.Range(longest / 2, longest));
}

const Engine::HttpSigning& StreamClient::Credentials(const std::stop_token& stop) {
    if (!_credentials || static_cast<double>(Engine::Calendar::UnixSeconds()) >= _renewalUnixTime) {
        FetchCredentials(stop);
    }
    return *_credentials;
}

void StreamClient::FetchCredentials(const std::stop_token& stop) {
    // An identity is kept only while it yields credentials: the pool may have forgotten it.
    std::string identityId = std::exchange(_identityId, {});
    if (identityId.empty()) {
        identityId =
            TextMember(CallIdentity("GetId", {{"IdentityPoolId", _settings.identityPoolId}}, stop), "IdentityId");
    }
    if (identityId.empty()) {
        throw StreamClientError("GetId: the answer names no identity");
    }

    const Json answer = CallIdentity("GetCredentialsForIdentity", {{"IdentityId", identityId}}, stop);
    const Json& granted = Member(answer, "Credentials");
    const Json& expiration = Member(granted, "Expiration");
    Engine::HttpSigning credentials{.region = _settings.region,
                                    .service = StreamService,
                                    .accessKey = TextMember(granted, "AccessKeyId"),
                                    .secretKey = TextMember(granted, "SecretKey"),
                                    .sessionToken = TextMember(granted, "SessionToken")};
    if (credentials.accessKey.empty() || credentials.secretKey.empty() || !expiration.is_number()) {
        throw StreamClientError("GetCredentialsForIdentity: the answer holds no credentials");
    }

    _identityId = std::move(identityId);
    _credentials = std::move(credentials);
    _renewalUnixTime = expiration.get<double>() - RenewalLeadSeconds;
}

Json StreamClient::CallIdentity(std::string_view operation, const Json& body, const std::stop_token& stop) const {
    const std::string url = EndpointOf(IdentityService, _settings.region, _settings.identityEndpoint);
    return Exchange(operation, NewRequest(url, fmt::format("AWSCognitoIdentityService.{}", operation), body), stop);
}

Engine::HttpRequest StreamClient::NewRequest(std::string url, std::string target, const Json& body) const {
    return {.method = "POST",
            .url = std::move(url),
            .body = Engine::ToJsonText(body),
            .headers = {{"Content-Type", "application/x-amz-json-1.1"}, {"X-Amz-Target", std::move(target)}},
            .timeout = _settings.timeout};
}

} // namespace Tovarin::Ventrix::Client
