#pragma once

#include "engine/platform/json.h"
#include "support/loopback_server.h"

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
class ScriptedService {
public:
    using Request = LoopbackServer::Request;
    using Answer = LoopbackServer::Answer;

    static constexpr const char* RegionName = "eu-test-1";
    static constexpr const char* StreamName = "events";
    /// Part of every secret key and session token.
    static constexpr const char* Secret = "hush";
    static constexpr int CredentialSeconds = 3600;

    ScriptedService();

    /// JSON for endpoints.json that sends the client here.
    std::string Endpoints() const;
    /// Merges into the configuration that is served.
    void Configure(const Json& patch);

    /// The next requests of this operation get these answers.
    void Script(const std::string& operation, const std::vector<Answer>& answers);
    /// The next request of many records has those at these positions rejected.
    void RejectNext(std::set<std::size_t> positions);
    /// From now on there are outages, throttling, partial failures and garbage, at random.
    void BeUnreliable(unsigned seed);

    static Answer Refusal(const std::string& type, const std::string& message = "");

    std::vector<Request> Requests(std::string_view operation) const;
    /// The events that the stream has stored, in order.
    std::vector<Json> Events() const;

private:
    Answer Serve(const Request& request);
    std::optional<Answer> Misbehave(const std::string& operation);
    Answer GrantCredentials();
    Answer Put(const Request& request);
    Json Store(const Json& record);

    mutable std::mutex _lock;
    Json _config;
    std::map<std::string, std::deque<Answer>> _scripts;
    std::set<std::size_t> _rejected;
    std::optional<std::mt19937> _chance;
    int _outageLeft = 0;
    int _grantCount = 0;
    std::vector<Json> _events;
    LoopbackServer _server;
};

} // namespace Testing
