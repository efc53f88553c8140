#include "ventrix/client/stream_client.h"

#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "ventrix/core/ventrix_logs.h"

#include <condition_variable>
#include <cstdio>
#include <random>
#include <regex>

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
/// Well inside the five minutes that the service allows, and well beyond the second that its Date header rounds to.
constexpr Milliseconds ClockTolerance{60'000};

constexpr int StatusOk = 200;
constexpr int StatusTooManyRequests = 429;
constexpr int FirstServerErrorStatus = 500;

constexpr std::string_view ThrottlingTypes[] = {"ProvisionedThroughputExceededException", "ThrottlingException",
                                                "LimitExceededException", "TooManyRequestsException",
                                                "KMSThrottlingException"};
constexpr std::string_view StaleCredentialTypes[] = {"ExpiredTokenException", "UnrecognizedClientException",
                                                     "InvalidClientTokenId"};
/// What a service answers to a request signed too far from its own time, among other faults of a signature.
constexpr std::string_view TimeRefusalTypes[] = {"InvalidSignatureException", "SignatureDoesNotMatch", "RequestExpired",
                                                 "RequestTimeTooSkewed", "RequestInTheFuture"};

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

/// A moment of an HTTP Date header, such as "Wed, 30 Dec 2026 05:00:00 GMT".
std::optional<Engine::Calendar::TimePoint> ParseHttpDate(const std::string& text) {
    static constexpr std::string_view Months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    Engine::Calendar::DateTime time;
    std::array<char, 4> month{};
    std::array<char, 4> zone{};
    const std::size_t comma = text.find(", ");
    if (comma == std::string::npos ||
        std::sscanf(text.c_str() + comma + 2, "%2d %3s %4d %2d:%2d:%2d %3s", &time.day, month.data(), &time.year,
                    &time.hour, &time.minute, &time.second, zone.data()) != 7 ||
        std::string_view(zone.data()) != "GMT") {
        return std::nullopt;
    }
    const std::size_t index = Months.find(month.data());
    if (index == std::string_view::npos || index % 3 != 0 || std::string_view(month.data()).size() != 3) {
        return std::nullopt;
    }
    time.month = static_cast<int>(index / 3) + 1;
    return Engine::Calendar::FromUtc(time);
}

/// The service's own time, as a refusal for the time quotes it: "... (20261230T050000Z - 5 min.)".
std::optional<Engine::Calendar::TimePoint> QuotedServiceTime(const Json& answer) {
    static const std::regex quoted(R"(\((\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z [-+] )");
    std::string message = TextMember(answer, "message");
    message += TextMember(answer, "Message");
    std::smatch found;
    if (!std::regex_search(message, found, quoted)) {
        return std::nullopt;
    }
    const auto number = [&found](std::size_t group) { return std::stoi(found[group].str()); };
    return Engine::Calendar::FromUtc({number(1), number(2), number(3), number(4), number(5), number(6)});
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

Engine::Calendar::TimePoint StreamClient::ServiceNow() const {
    return Engine::Calendar::Now() + Milliseconds(_clockOffset.load());
}

Json StreamClient::CallStream(std::string_view operation, const Json& body, const std::stop_token& stop) {
    Engine::HttpRequest request = NewRequest(EndpointOf(StreamService, _settings.region, _settings.streamEndpoint),
                                             fmt::format("Kinesis_20131202.{}", operation), body);
    request.signing.emplace();

    const std::scoped_lock lock(_turn);
    return WithRetries(operation, request, stop);
}

Json StreamClient::WithRetries(std::string_view operation, Engine::HttpRequest& request, const std::stop_token& stop) {
    const bool isSigned = request.signing.has_value();
    for (int retry = 0;; ++retry) {
        const bool isLastAttempt = retry == _settings.maxRetries;
        Pause(std::max(_pace, BackOff(retry)), stop);
        try {
            if (isSigned) {
                request.signing = Credentials(stop);
            }
            Json answer = Exchange(operation, request, stop);
            _pace /= 2;
            return answer;
        } catch (const TransportError&) {
            if (isLastAttempt) {
                throw;
            }
        } catch (const StreamServiceError& refusal) {
            const bool wasForTheTime = std::exchange(_isRefusalForTime, false);
            if (!(wasForTheTime || LearnFrom(refusal)) || isLastAttempt) {
                throw;
            }
        }
    }
}

Json StreamClient::Exchange(std::string_view operation, Engine::HttpRequest& request, const std::stop_token& stop) {
    if (request.signing) {
        request.signing->time = ServiceNow();
    }
    const auto start = std::chrono::steady_clock::now();
    const Engine::HttpResponse response = Engine::Http::Fetch(request, stop);
    const auto duration = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
    VentrixLogs::Debug(fmt::format("{}: status {} after {} ms, {} bytes sent, {} received", operation, response.status,
                                   duration.count(), request.body.size(), response.body.size()),
                       Tag);

    if (response.result == Engine::HttpResult::ProtocolError) {
        const std::string type = ErrorType(ParseQuietly(response.body));
        _isRefusalForTime = LearnTime(response, type, request.signing.has_value());
        throw StreamServiceError(response.status, type);
    }
    if (!response.Succeeded()) {
        throw TransportError(fmt::format("{}: {}", operation, response.error));
    }

    Json answer = ParseQuietly(response.body);
    if (response.status != StatusOk || !answer.is_object()) {
        throw StreamClientError(fmt::format("{}: the answer is malformed", operation));
    }
    LearnTime(response, "", false);
    return answer;
}

bool StreamClient::LearnTime(const Engine::HttpResponse& response, std::string_view errorType, bool wasSigned) {
    // Only what the service itself said: a gateway's page of an outage, or a captive portal, may tell any time.
    const bool isRefusal = !errorType.empty();
    if (response.result == Engine::HttpResult::ProtocolError && !isRefusal) {
        return false;
    }

    const bool mayBeForTheTime = isRefusal && wasSigned && IsOneOf(errorType, TimeRefusalTypes);
    std::optional<Engine::Calendar::TimePoint> serviceTime =
        mayBeForTheTime ? QuotedServiceTime(ParseQuietly(response.body)) : std::nullopt;
    if (!serviceTime) {
        // The header is rounded down to the second.
        serviceTime = ParseHttpDate(response.Header("Date"));
        if (serviceTime) {
            *serviceTime += Milliseconds(500);
        }
    }
    if (!serviceTime) {
        return false;
    }

    const Milliseconds offset = std::chrono::duration_cast<Milliseconds>(*serviceTime - Engine::Calendar::Now());
    const Milliseconds change = offset - Milliseconds(_clockOffset.exchange(offset.count()));
    if (std::chrono::abs(change) > ClockTolerance) {
        VentrixLogs::Info(fmt::format("The device's clock is {} s off the service's", -offset.count() / 1000), Tag);
        return mayBeForTheTime;
    }
    return false;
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
    if (!_credentials || static_cast<double>(Engine::Calendar::UnixSeconds(ServiceNow())) >= _renewalUnixTime) {
        try {
            FetchCredentials(stop);
        } catch (const CredentialsError&) {
            throw;
        } catch (const std::exception& error) {
            if (stop.stop_requested()) {
                throw CredentialsCanceled(error.what());
            }
            throw CredentialsError(fmt::format("No credentials: {}", error.what()));
        }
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

Json StreamClient::CallIdentity(std::string_view operation, const Json& body, const std::stop_token& stop) {
    const std::string url = EndpointOf(IdentityService, _settings.region, _settings.identityEndpoint);
    Engine::HttpRequest request = NewRequest(url, fmt::format("AWSCognitoIdentityService.{}", operation), body);
    return WithRetries(operation, request, stop);
}

Engine::HttpRequest StreamClient::NewRequest(std::string url, std::string target, const Json& body) const {
    return {.method = "POST",
            .url = std::move(url),
            .body = Engine::ToJsonText(body),
            .headers = {{"Content-Type", "application/x-amz-json-1.1"}, {"X-Amz-Target", std::move(target)}},
            .timeout = _settings.timeout};
}

} // namespace Tovarin::Ventrix::Client
