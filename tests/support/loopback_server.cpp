/*
 * Runs an HTTP server on a thread of its own and lets a handler decide each answer. The server's
 * threads and the test share one State, whose mutex guards the recorded requests, the handler
 * calls and the stop flag. Each request is recorded first, then handed to the handler, then held
 * back for the answer's delay, which the destructor cuts short.
 */
#include "support/loopback_server.h"

#include "engine/core/reflection.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Testing {
namespace {

constexpr const char* Address = "127.0.0.1";
constexpr std::chrono::seconds Patience{60};
constexpr std::chrono::milliseconds Pause{1};

// The first match wins, and an absent name looks the same as an empty value.
std::string Find(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (Engine::EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

} // namespace

struct LoopbackServer::State {
    void Serve(const httplib::Request& incoming, httplib::Response& outgoing) {
        // Held while the handler runs, which keeps its calls one at a time. A handler must
        // therefore not call Requests, which takes the same mutex.
        std::unique_lock lock(mutex);
        requests.push_back({incoming.method,
                            incoming.path,
                            {incoming.params.begin(), incoming.params.end()},
                            {incoming.headers.begin(), incoming.headers.end()},
                            incoming.body});

        const Answer answer = handler(requests.back());
        // Waiting releases the mutex, so a hanging answer does not hold up other requests. If the
        // server is already stopping, this returns at once.
        stopping.wait_for(lock, answer.delay, [this] { return isStopping; });
        outgoing.status = answer.status;
        outgoing.set_content(answer.body, "application/json");
        for (const auto& [name, value] : answer.headers) {
            outgoing.set_header(name, value);
        }
    }

    Handler handler;
    httplib::Server server;
    int port = 0;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable stopping;
    bool isStopping = false;
    std::vector<Request> requests;
};

std::string LoopbackServer::Request::Header(std::string_view name) const {
    return Find(headers, name);
}

std::string LoopbackServer::Request::Query(std::string_view name) const {
    return Find(query, name);
}

LoopbackServer::LoopbackServer(Handler handler) : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);

    const auto serve = [this](const httplib::Request& in, httplib::Response& out) { _state->Serve(in, out); };
    httplib::Server& server = _state->server;
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    // A connection that is kept open would hold up stopping.
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);

    // Bound before the thread starts, so the port is known by the time the constructor returns.
    _state->port = server.bind_to_any_port(Address);
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    // Without this wait, a server destroyed at once could be told to stop before it listens, and
    // the join might never return.
    WaitUntil([&server] { return server.is_running(); }, [] {});
}

LoopbackServer::LoopbackServer(Answer answer) : LoopbackServer(Handler([answer](const Request&) { return answer; })) {}

LoopbackServer::~LoopbackServer() {
    {
        // The flag changes under the mutex, so that a request about to wait cannot miss the
        // notification. The waits must end before the join, which needs the server's work
        // finished.
        const std::scoped_lock lock(_state->mutex);
        _state->isStopping = true;
    }
    _state->stopping.notify_all();
    _state->server.stop();
    _state->thread.join();
}

std::string LoopbackServer::Host() const {
    return std::string(Address) + ":" + std::to_string(_state->port);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://" + Host() + std::string(path);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // The condition is tested before the deadline, so it is tried at least once and a last step
    // that fulfils it still counts.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::sleep_for(Pause);
    }
    return true;
}

} // namespace Testing
