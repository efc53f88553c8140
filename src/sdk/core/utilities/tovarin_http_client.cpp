/*
 * Builds HTTP requests, sends them through the engine and turns the engine's answers into the
 * client's own response type. Get, Post and Head each pass through CreateRequest and then
 * SendRequest, and the outcome reaches the caller only through the callback. An id given by the
 * caller is mapped to the engine's transfer id, which is how AbortRequest finds the transfer. That
 * map has no lock, so calls and answers must not touch it from different threads at once.
 */
#include "sdk/core/utilities/tovarin_http_client.h"

#include "engine/core/tasks.h"
#include "sdk/core/sdk_log.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::Utilities::TovarinHttpClient {
namespace {

using Result = TovarinHttpClientResponse::Result;

constexpr std::string_view Verbs[] = {"POST", "GET", "HEAD", "PUT", "DELETE"};
constexpr const char* Tag = "SendRequest";

/// The live requests that their callers gave an id.
std::map<int, Engine::Http::RequestId> requests;

void LogOutcome(const Engine::HttpRequest& request, const TovarinHttpClientResponse& response) {
    // A request without a URL leaves no trace in the log, whatever its result.
    if (request.url.empty()) {
        return;
    }

    const bool isPost = request.method == "POST";
    const std::string url = SDKLog::Mask(request.url);
    const std::string body = SDKLog::Mask(request.body);
    SDKLog::Info(fmt::format("Sent {} request. Url: {} - Body: {}", isPost ? "post" : "get", url, body), Tag);
    if (response.result != Result::Success) {
        SDKLog::Error(fmt::format("Error EngineWebRequest.{} : {} - Url : {} - Body : {} - Error message : {}",
                                  isPost ? "Post" : "Get", Engine::EnumName(response.result), url, body,
                                  response.error),
                      Tag);
    }
}

} // namespace

void Get(const std::string& url, Callback onComplete, int timeout, const StringMap& headers,
         const ISerializationOption* serializationOption, std::optional<int> requestId) {
    SendRequest(CreateRequest("GET", url, "", timeout, headers, serializationOption), std::move(onComplete), requestId);
}

void Post(const std::string& url, const std::string& body, Callback onComplete, int timeout, const StringMap& headers,
          const ISerializationOption* serializationOption, std::optional<int> requestId) {
    SendRequest(CreateRequest("POST", url, body, timeout, headers, serializationOption), std::move(onComplete),
                requestId);
}

void Head(const std::string& url, Callback onComplete, int timeout, const StringMap& headers,
          const ISerializationOption* serializationOption, std::optional<int> requestId) {
    SendRequest(CreateRequest("HEAD", url, "", timeout, headers, serializationOption), std::move(onComplete),
                requestId);
}

void AbortRequest(int requestId) {
    // The entry is taken out before the abort, so the id is already free if the abort leads
    // straight to the answer handler. An id that is unknown or already finished does nothing.
    if (const auto entry = requests.extract(requestId)) {
        Engine::Http::Abort(entry.mapped());
    }
}

std::optional<Engine::HttpRequest> CreateRequest(const std::string& verb, const std::string& url,
                                                 const std::string& body, int timeout, const StringMap& headers,
                                                 const ISerializationOption* serializationOption) {
    // The comparison is exact, so "post" is refused just like an unknown verb. The empty result is
    // what SendRequest reports to the callback as Result::Unknown.
    if (std::ranges::count(Verbs, verb) == 0) {
        return std::nullopt;
    }

    Engine::HttpRequest request{.method = verb, .url = url, .timeout = std::chrono::seconds(timeout)};
    // A body given with another verb is dropped.
    if (verb == "POST" || verb == "PUT") {
        request.body = body;
    }
    if (serializationOption != nullptr && !serializationOption->ContentType().empty()) {
        request.SetHeader("Content-Type", serializationOption->ContentType());
    }
    for (const auto& [name, value] : headers) {
        request.SetHeader(name, value);
    }
    return request;
}

void SendRequest(const std::optional<Engine::HttpRequest>& request, Callback onComplete, std::optional<int> requestId) {
    if (!onComplete) {
        // Calling an empty std::function throws, so a callback that does nothing stands in and the
        // code below need not check.
        onComplete = [](const TovarinHttpClientResponse&) {};
    }
    if (!request) {
        // Nothing is sent in this case and the caller's id is not entered in the map, so there is
        // nothing to abort.
        Engine::MainThread::Post([onComplete] { onComplete({Result::Unknown, "Unknown HTTP verb", ""}); });
        return;
    }

    // By the time this request ends, its caller's id may belong to a newer one.
    const auto transferId = std::make_shared<Engine::Http::RequestId>();
    *transferId = Engine::Http::Send(*request, [=](const Engine::HttpResponse& answer) {
        // The transfer id is known only once Send has returned, after this handler was made, so
        // both share it through the pointer. If id 7 stood for transfer 1 and now stands for
        // transfer 2, the end of transfer 1 leaves the entry alone.
        std::erase_if(requests, [&](const auto& entry) { return entry.second == *transferId; });

        const TovarinHttpClientResponse response{ConvertResult(answer.result), answer.error, answer.body};
        LogOutcome(*request, response);
        // Runs after the entry is gone, so the callback may start a new request under the same id.
        onComplete(response);
    });

    if (requestId) {
        // Using an id again replaces its entry: the earlier transfer goes on and still calls back,
        // but can no longer be aborted by that id.
        requests[*requestId] = *transferId;
    }
}

Result ConvertResult(Engine::HttpResult result) {
    switch (result) {
    case Engine::HttpResult::Success: return Result::Success;
    case Engine::HttpResult::ConnectionError: return Result::ConnectionError;
    case Engine::HttpResult::ProtocolError: return Result::ProtocolError;
    case Engine::HttpResult::DataProcessingError: return Result::DataProcessingError;
    // Catches any engine result that has no counterpart here.
    default: return Result::Unknown;
    }
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::TovarinHttpClient
