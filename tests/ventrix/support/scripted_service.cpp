/*
 * Answers the client's HTTP requests from one loopback server and checks writes to the stream by
 * time, token and signature before storing them. Serve holds the lock for a whole request; Respond
 * works out the operation, lets Misbehave answer first, and otherwise grants credentials, stores
 * records or sends the configuration. GrantCredentials raises the grant number from which Put
 * derives the one token and signature it accepts, so a client must fetch credentials before it
 * writes. Tests steer the same state through the public methods, under the same lock, while the
 * clock's offset is atomic.
 */
#include "ventrix/support/scripted_service.h"

#include "engine/core/time.h"
#include "engine/platform/crypto.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace Testing {
namespace {

namespace Crypto = Engine::Crypto;
using Request = ScriptedService::Request;
using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// "Kinesis_20131202.PutRecords" gives "PutRecords". Without a known target and the exact content
// type, only the path counts, so every path but "/ping" is "Config".
std::string OperationOf(const Request& request) {
    const std::string target = request.Header("X-Amz-Target");
    for (const std::string_view service : {"Kinesis_20131202.", "AWSCognitoIdentityService."}) {
        if (target.starts_with(service) && request.Header("Content-Type") == "application/x-amz-json-1.1") {
            return target.substr(service.size());
        }
    }
    return request.path == "/ping" ? "Ping" : "Config";
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Sha256Hex(std::string_view text) {
    Digest digest{};
    SHA256(Bytes(text), text.size(), digest.data());
    return Crypto::ToHex(std::string(digest.begin(), digest.end()));
}

// Returns the raw 32 bytes, not hex, because each result is the key of the next round in the
// signing key's derivation.
std::string Hmac(std::string_view key, std::string_view text) {
    Digest digest{};
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(text), text.size(), digest.data(), nullptr);
    return {digest.begin(), digest.end()};
}

/// The Authorization header of Signature Version 4, worked out without the library that the client uses.
std::string ExpectedAuthorization(const Request& request, int grant) {
    // Signature Version 4 wants the names in lower case and sorted. The same list picks the
    // headers to hash and is compared as SignedHeaders, so a client that signs any other set is
    // refused.
    const std::string_view names = "content-type;host;x-amz-date;x-amz-security-token;x-amz-target";
    std::string headers;
    for (const std::string_view name : Engine::SplitText(names, ';')) {
        headers += fmt::format("{}:{}\n", name, request.Header(name));
    }
    // The empty line after the path is the empty query string. The headers already end in a line
    // break, so the one after them makes the blank line that the format demands.
    const std::string canonical =
        fmt::format("POST\n{}\n\n{}\n{}\n{}", request.path, headers, names, Sha256Hex(request.body));

    const std::string time = request.Header("X-Amz-Date");
    const std::string scope = fmt::format("{:.8}/{}/kinesis/aws4_request", time, ScriptedService::RegionName);
    std::string key = fmt::format("AWS4{}-key-{}", ScriptedService::Secret, grant);
    // A scope of "20261230/eu-test-1/kinesis/aws4_request" gives four rounds: date, region,
    // service and terminator. Their order is part of the key.
    for (const std::string_view step : Engine::SplitText(scope, '/')) {
        key = Hmac(key, step);
    }

    const std::string signature =
        Hmac(key, fmt::format("AWS4-HMAC-SHA256\n{}\n{}\n{}", time, scope, Sha256Hex(canonical)));
    return fmt::format("AWS4-HMAC-SHA256 Credential=ACCESS{}/{}, SignedHeaders={}, Signature={}", grant, scope, names,
                       Crypto::ToHex(signature));
}

/// As the services write their time: "20261230T050000Z".
std::string SigningTime(Engine::Calendar::TimePoint time) {
    return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
}

std::optional<Engine::Calendar::TimePoint> FromSigningTime(const std::string& text) {
    Engine::Calendar::DateTime time;
    // The widths split the unbroken digits: "20261230T050000Z" gives 2026, 12, 30, 5, 0 and 0. An
    // absent or malformed time fills fewer than six fields.
    if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2dZ", &time.year, &time.month, &time.day, &time.hour, &time.minute,
                    &time.second) != 6) {
        return std::nullopt;
    }
    return Engine::Calendar::FromUtc(time);
}

std::string TokenOf(int grant) {
    return fmt::format("{}-token-{}", ScriptedService::Secret, grant);
}

} // namespace

// The server is the last member, so everything its handler uses is built before it and destroyed
// after it.
ScriptedService::ScriptedService() : _server([this](const Request& request) { return Serve(request); }) {
    const Json region = {
        {"cloudPing", _server.Host()}, {"region", RegionName}, {"poolId", "pool"}, {"streamName", StreamName}};
    Configure({{"regions", Json::array({region})}, {"requestIp", "203.0.113.7"}});
}

// One address serves both the stream and the identity pool, because OperationOf tells them apart
// by header, not by path.
std::string ScriptedService::Endpoints() const {
    return Json{{"ventrixProductionUrl", _server.Url("/production")},
                {"ventrixSandboxUrl", _server.Url("/sandbox")},
                {"streamEndpoint", _server.Url()},
                {"identityEndpoint", _server.Url()}}
        .dump();
}

// Merge patch rules apply: objects merge key by key, a null removes its key, and an array such as
// "regions" is replaced whole.
void ScriptedService::Configure(const Json& patch) {
    const std::scoped_lock lock(_lock);
    _config.merge_patch(patch);
}

// Replaces whatever answers were still waiting for the operation; an empty list clears them.
void ScriptedService::Script(const std::string& operation, const std::vector<Answer>& answers) {
    const std::scoped_lock lock(_lock);
    _scripts[operation].assign(answers.begin(), answers.end());
}

void ScriptedService::RejectNext(std::set<std::size_t> positions) {
    const std::scoped_lock lock(_lock);
    _rejected = std::move(positions);
}

void ScriptedService::HangPutsAfter(std::optional<int> count) {
    const std::scoped_lock lock(_lock);
    _putsBeforeHanging = count;
}

void ScriptedService::BeUnreliable(unsigned seed) {
    const std::scoped_lock lock(_lock);
    _chance.emplace(seed);
}

ScriptedService::Answer ScriptedService::Refusal(const std::string& type, const std::string& message) {
    return {400, Json{{"__type", type}, {"message", message}}.dump()};
}

std::vector<Request> ScriptedService::Requests(std::string_view operation) const {
    std::vector<Request> requests = _server.Requests();
    std::erase_if(requests, [operation](const Request& request) { return OperationOf(request) != operation; });
    return requests;
}

std::vector<Json> ScriptedService::Events() const {
    const std::scoped_lock lock(_lock);
    return _events;
}

// Takes no lock, because Serve calls it with the mutex held and locking that again would deadlock.
// The offset is atomic instead.
Engine::Calendar::TimePoint ScriptedService::Now() const {
    return std::chrono::system_clock::now() + std::chrono::seconds(_secondsPassed.load());
}

// Calls add up: two of ten minutes put the service twenty minutes ahead.
void ScriptedService::PassTime(std::chrono::seconds duration) {
    _secondsPassed += duration.count();
}

// The private methods below rely on this lock, so they must not call a public method that takes
// it.
ScriptedService::Answer ScriptedService::Serve(const Request& request) {
    const std::scoped_lock lock(_lock);
    Answer answer = Respond(request);
    if (_areDatesSent) {
        answer.headers.emplace_back("Date", fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT",
                                                        fmt::gmtime(std::chrono::system_clock::to_time_t(Now()))));
    }
    return answer;
}

ScriptedService::Answer ScriptedService::Respond(const Request& request) {
    const std::string operation = OperationOf(request);
    // Comes before everything else, so a request answered here grants nothing, stores nothing and
    // does not count towards the hanging ones.
    if (const std::optional<Answer> answer = Misbehave(operation)) {
        return *answer;
    }

    if (operation == "Config" || operation == "Ping") {
        return {.body = _config.dump()};
    }
    if (operation == "GetId" && request.body == R"({"IdentityPoolId":"pool"})") {
        return {.body = R"({"IdentityId": "somebody"})"};
    }
    if (operation == "GetCredentialsForIdentity" && request.body == R"({"IdentityId":"somebody"})") {
        return GrantCredentials();
    }
    // With a count of 2, two requests see 2 and 1 and pass; the third sees 0 and hangs, as do all
    // later ones, since the count keeps falling. The operation is tested first so that others
    // leave the count alone.
    if (operation == "PutRecords" && _putsBeforeHanging && (*_putsBeforeHanging)-- <= 0) {
        return LoopbackServer::Hang();
    }
    return operation.starts_with("PutRecord") ? Put(request) : Refusal("ResourceNotFoundException");
}

std::optional<ScriptedService::Answer> ScriptedService::Misbehave(const std::string& operation) {
    // Scripted answers go before random trouble and use up no random numbers.
    if (std::deque<Answer>& script = _scripts[operation]; !script.empty()) {
        const Answer answer = script.front();
        script.pop_front();
        return answer;
    }
    if (!_chance) {
        return std::nullopt;
    }

    constexpr int OutageLength = 5;
    const auto isOneIn = [this](unsigned count) { return (*_chance)() % count == 0; };
    if (_outageLeft > 0 || isOneIn(50)) {
        // The request that starts an outage sets this to 4, and the next four count it down, so
        // five in a row get the 503, whatever their operation.
        _outageLeft = (_outageLeft > 0 ? _outageLeft : OutageLength) - 1;
        return Answer{503, "<h1>Service Unavailable</h1>"};
    }
    if (operation != "PutRecords") {
        return std::nullopt;
    }

    if (isOneIn(25)) {
        return isOneIn(2) ? Refusal("ProvisionedThroughputExceededException") : Answer{200, R"({"Records": []})"};
    }
    if (isOneIn(5)) {
        // The request still goes on to Put, which applies these positions. Equal draws reject one
        // record, and a position past the end rejects none.
        _rejected = {(*_chance)() % 3, (*_chance)() % 40};
    }
    return std::nullopt;
}

ScriptedService::Answer ScriptedService::GrantCredentials() {
    // Each grant outdates the one before: after the second, Put refuses the first one's token.
    ++_grantCount;
    const Json credentials = {
        {"AccessKeyId", fmt::format("ACCESS{}", _grantCount)},
        {"SecretKey", fmt::format("{}-key-{}", Secret, _grantCount)},
        {"SessionToken", TokenOf(_grantCount)},
        {"Expiration", static_cast<double>(Engine::Calendar::UnixSeconds(Now()) + CredentialSeconds)}};
    return {.body = Json{{"Credentials", credentials}}.dump()};
}

std::optional<ScriptedService::Answer> ScriptedService::RefuseForTheTime(const Request& request) const {
    const Engine::Calendar::TimePoint now = Now();
    const std::optional<Engine::Calendar::TimePoint> signedAt = FromSigningTime(request.Header("X-Amz-Date"));
    if (!signedAt) {
        return Refusal("IncompleteSignatureException");
    }
    // Signing times are whole seconds but the clock is finer: signed at 05:00:00, a request passes
    // at exactly 05:05:00 and is refused a fraction later. The "5 min." in both messages is plain
    // text and must be changed along with SigningTolerance.
    if (*signedAt < now - SigningTolerance) {
        return Refusal("InvalidSignatureException",
                       fmt::format("Signature expired: {} is now earlier than {} ({} - 5 min.)", SigningTime(*signedAt),
                                   SigningTime(now - SigningTolerance), SigningTime(now)));
    }
    if (*signedAt > now + SigningTolerance) {
        return Refusal("InvalidSignatureException",
                       fmt::format("Signature not yet current: {} is still later than {} ({} + 5 min.)",
                                   SigningTime(*signedAt), SigningTime(now + SigningTolerance), SigningTime(now)));
    }
    return std::nullopt;
}

ScriptedService::Answer ScriptedService::Put(const Request& request) {
    if (std::optional<Answer> refusal = RefuseForTheTime(request)) {
        return *refusal;
    }
    // Checked before the signature, which is worked out for the latest grant, so that old
    // credentials are reported as expired and not as a wrong signature.
    if (request.Header("X-Amz-Security-Token") != TokenOf(_grantCount)) {
        return Refusal("ExpiredTokenException");
    }
    if (request.Header("Authorization") != ExpectedAuthorization(request, _grantCount)) {
        return Refusal("InvalidSignatureException");
    }

    const Json body = Json::parse(request.body);
    if (body.at("StreamName") != StreamName) {
        return Refusal("ResourceNotFoundException");
    }
    // A single PutRecord has no list; the body itself is the record and holds the data.
    if (!body.contains("Records")) {
        return {.body = Store(body).dump()};
    }

    // Taken only once the checks have passed, so a refused request leaves the positions for the
    // next one, and emptied so that a retry goes through.
    const std::set<std::size_t> rejected = std::exchange(_rejected, {});
    Json entries = Json::array();
    int failedCount = 0;
    for (const Json& record : body["Records"]) {
        // Every record adds one entry, so the size is the current record's position. Rejecting {1}
        // of three records stores the first and third and reports one failure, in the second
        // entry.
        const bool isRejected = rejected.contains(entries.size());
        entries.push_back(isRejected ? Json{{"ErrorCode", "InternalFailure"}} : Store(record));
        failedCount += isRejected ? 1 : 0;
    }
    return {.body = Json{{"FailedRecordCount", failedCount}, {"Records", entries}}.dump()};
}

Json ScriptedService::Store(const Json& record) {
    _events.push_back(Json::parse(Crypto::FromBase64(record.at("Data").get<std::string>()).value()));
    // Counted after the push, so the first event gets "1".
    return {{"ShardId", "shardId-000000000000"}, {"SequenceNumber", std::to_string(_events.size())}};
}

} // namespace Testing
