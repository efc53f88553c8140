#pragma once

#include "engine/platform/http.h"

#include <memory>

namespace Testing {

/// A real HTTP server on 127.0.0.1, on a free port, that records every request and answers as its handler says.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// Without the query.
        std::string path;
        /// Decoded, in no particular order.
        std::vector<std::pair<std::string, std::string>> query;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        /// Empty when absent.
        std::string Header(std::string_view name) const;
        std::string Query(std::string_view name) const;
    };

    struct Answer {
        int status = 200;
        std::string body = {};
        /// Cut short when the server stops.
        std::chrono::milliseconds delay{0};
        std::vector<std::pair<std::string, std::string>> headers = {};
    };

    /// An answer that does not come while the server lives.
    static Answer Hang() { return {.delay = std::chrono::hours(1)}; }

    /// Called on the server's threads, one request at a time.
    using Handler = std::function<Answer(const Request&)>;

    explicit LoopbackServer(Handler handler);
    /// Gives the same answer to everything.
    explicit LoopbackServer(Answer answer);
    ~LoopbackServer();

    /// "127.0.0.1:<port>".
    std::string Host() const;
    std::string Url(std::string_view path = "/") const;

    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// Repeats a step, with short real pauses, until the condition holds. False when that has not happened within a time
/// far beyond what a loaded machine needs.
bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& step = Engine::Http::Poll);

} // namespace Testing
