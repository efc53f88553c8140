#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// What is needed to sign a request with Signature Version 4. The signer sorts the query by key and then value, trims
/// header values and makes their inner runs of spaces one, and joins the values of headers that share a name. It signs
/// the path and the query as the address encodes them, without normalising or encoding them again, so an address to
/// be signed must already be in the encoded form that the service computes (a path of plain segments, as "/" is).
struct HttpSigning {
    std::string region;
    std::string service;
    std::string accessKey;
    std::string secretKey;
    /// Sent and signed when not empty.
    std::string sessionToken;
    /// The moment at which the request says it was signed; the calendar's now when empty. A service refuses a request
    /// signed too far from its own time.
    std::optional<std::chrono::system_clock::time_point> time;
};

struct HttpRequest {
    std::string method = "GET";
    /// An http or https address. An empty one sends nothing and fails as a connection error.
    std::string url;
    /// Sent with POST and PUT.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the whole transfer, in real time; zero means no limit.
    std::chrono::milliseconds timeout{0};
    std::optional<HttpSigning> signing;

    /// Adds a header, or replaces the one of the same name in any letter case.
    void SetHeader(std::string_view name, std::string value);
};

enum class HttpResult {
    Success,
    /// No answer: no route, a refused or broken connection, an untrusted peer or a time-out.
    ConnectionError,
    /// The server answered with a status of 400 or above.
    ProtocolError,
    /// The answer could not be decoded or was too large.
    DataProcessingError,
    /// A blocking fetch was told to stop.
    Canceled,
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    /// Zero when no answer came.
    int status = 0;
    /// Whatever arrived, also with an error status.
    std::string body;
    /// The headers of the final answer, in the order they came.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Empty on success.
    std::string error;
    bool timedOut = false;

    bool Succeeded() const { return result == HttpResult::Success; }
    /// The first header of that name in any letter case; empty when there is none.
    std::string Header(std::string_view name) const;

    /// The response to a server's answer with this status.
    static HttpResponse FromStatus(int status, std::string body = {});
};

/// HTTP and HTTPS requests. Peers are always verified. Nothing here logs: callers decide what a failure means.
namespace Http {

using RequestId = std::uint64_t;
using Callback = std::function<void(const HttpResponse&)>;

/// Starts a request without blocking. Unless it is aborted, the callback is called exactly once, from a later Poll.
/// Main thread only, as are Abort, AbortAll, Poll and PendingCount.
RequestId Send(HttpRequest request, Callback onComplete);

/// Ends a request without calling its callback. An id that has finished is ignored.
void Abort(RequestId id);
void AbortAll();

/// Advances the transfers and calls the callbacks of those that have ended. The application calls it every frame.
void Poll();

std::size_t PendingCount();

/// Makes a request and waits for it; for worker threads. Returns at once, as Canceled, when a stop is requested.
HttpResponse Fetch(const HttpRequest& request, std::stop_token stop = {});

/// Whether the text starts with "http://" or "https://".
bool IsWebAddress(std::string_view url);

/// Percent-encodes a text for use as a value in a URL.
std::string Escape(std::string_view text);

/// Answers requests in place of the network, on the thread that makes them. An empty function restores the network.
using Responder = std::function<HttpResponse(const HttpRequest&)>;
void SetResponder(Responder responder);

} // namespace Http
} // namespace Engine
