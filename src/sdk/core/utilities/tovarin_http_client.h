#pragma once

#include "engine/platform/http.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::Utilities {

struct TovarinHttpClientResponse {
    enum class Result { None, Success, ConnectionError, ProtocolError, DataProcessingError, Canceled, Unknown };
    BOOST_DESCRIBE_NESTED_ENUM(Result, None, Success, ConnectionError, ProtocolError, DataProcessingError, Canceled,
                               Unknown)

    Result result = Result::None;
    /// Empty on success.
    std::string error;
    /// The body, also with an error status.
    std::string response;
};

/// The form of a request's body. JsonSerializationOption also reads answers of its form.
class ISerializationOption {
public:
    virtual ~ISerializationOption() = default;

    /// Empty for no "Content-Type" header.
    virtual std::string ContentType() const = 0;
};

/// The SDK's HTTP requests, with logging and ids for aborting. Unless it is aborted, a request calls back exactly once,
/// on a later frame. One to an empty URL fails without a logged error, since addresses ship empty. Time-outs are in
/// seconds, and 0 means none. Main thread only.
namespace TovarinHttpClient {

using Callback = std::function<void(const TovarinHttpClientResponse&)>;

void Get(const std::string& url, Callback onComplete, int timeout = 0, const StringMap& headers = {},
         const ISerializationOption* serializationOption = nullptr, std::optional<int> requestId = {});
void Post(const std::string& url, const std::string& body, Callback onComplete, int timeout = 0,
          const StringMap& headers = {}, const ISerializationOption* serializationOption = nullptr,
          std::optional<int> requestId = {});
void Head(const std::string& url, Callback onComplete, int timeout = 0, const StringMap& headers = {},
          const ISerializationOption* serializationOption = nullptr, std::optional<int> requestId = {});

/// Aborts the latest request with this id, whose callback is then never called. An unknown id is ignored.
void AbortRequest(int requestId);

/// Nothing unless the verb is "POST", "GET", "HEAD", "PUT" or "DELETE".
std::optional<Engine::HttpRequest> CreateRequest(const std::string& verb, const std::string& url,
                                                 const std::string& body, int timeout, const StringMap& headers,
                                                 const ISerializationOption* serializationOption);
/// Sends what CreateRequest made; no request fails through the callback.
void SendRequest(const std::optional<Engine::HttpRequest>& request, Callback onComplete,
                 std::optional<int> requestId = {});

TovarinHttpClientResponse::Result ConvertResult(Engine::HttpResult result);

} // namespace TovarinHttpClient

} // namespace Tovarin::MarketingSDK::Core::Utilities
