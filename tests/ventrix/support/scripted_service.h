#pragma once

#include "engine/core/time.h"
#include "engine/platform/json.h"
#include "support/loopback_server.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>

namespace Testing {

using Engine::Json;

/// Everything that the analytics client talks to, on one loopback port: the configuration server, one region's ping
/// host, the identity pool and the stream. It works as the real ones do, signature check included, except where a test
/// has scripted otherwise. The operations are "Config", "Ping" and the names of the two services' calls.
///
/// It keeps its own time, the real one unless a test moves it, whatever the device's calendar says. Every answer
/// carries that time in its Date header, and the stream refuses a request signed more than five minutes from it.
class ScriptedService {
public:
    using Request = LoopbackServer::Request;
    using Answer = LoopbackServer::Answer;

    static constexpr const char* RegionName = "eu-test-1";
    static constexpr const char* StreamName = "events";
    /// Part of every secret key and session token.
    static constexpr const char* Secret = "hush";
    static constexpr int CredentialSeconds = 3600;
    static constexpr std::chrono::minutes SigningTolerance{5};

    ScriptedService();

    /// JSON for endpoints.json that sends the client here.
    std::string Endpoints() const;
    /// Merges into the configuration that is served.
    void Configure(const Json& patch);

    /// The next requests of this operation get these answers.
    void Script(const std::string& operation, const std::vector<Answer>& answers);
    /// The next request of many records has those at these positions rejected.
    void RejectNext(std::set<std::size_t> positions);
    /// Requests of many records are stored as usual, this many of them, and the ones after hang; nothing lifts that.
    void HangPutsAfter(std::optional<int> count);
    /// From now on there are outages, throttling, partial failures and garbage, at random.
    void BeUnreliable(unsigned seed);

    static Answer Refusal(const std::string& type, const std::string& message = "");

    /// The service's own time.
    Engine::Calendar::TimePoint Now() const;
    /// Lets the service's time run ahead, as if that much had passed.
    void PassTime(std::chrono::seconds duration);
    /// Whether answers carry the Date header. A refusal for the time quotes the service's time either way.
    void SetDateHeaders(bool areSent) { _areDatesSent = areSent; }

    std::vector<Request> Requests(std::string_view operation) const;
    /// The events that the stream has stored, in order.
    std::vector<Json> Events() const;

private:
    Answer Serve(const Request& request);
    Answer Respond(const Request& request);
    std::optional<Answer> RefuseForTheTime(const Request& request) const;
    std::optional<Answer> Misbehave(const std::string& operation);
    Answer GrantCredentials();
    Answer Put(const Request& request);
    Json Store(const Json& record);

    mutable std::mutex _lock;
    Json _config;
    std::map<std::string, std::deque<Answer>> _scripts;
    std::set<std::size_t> _rejected;
    std::optional<int> _putsBeforeHanging;
    std::optional<std::mt19937> _chance;
    int _outageLeft = 0;
    int _grantCount = 0;
    std::atomic<std::chrono::seconds::rep> _secondsPassed{0};
    std::atomic<bool> _areDatesSent = true;
    std::vector<Json> _events;
    LoopbackServer _server;
};

} // namespace Testing
