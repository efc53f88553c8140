/*
 * Runs HTTP and HTTPS requests through libcurl, either queued by Send and driven by Poll on the
 * main thread, or blocking in Fetch with one curl multi handle per thread. Both first ask
 * AnswerLocally, which can refuse a request or let the responder answer it; otherwise they build a
 * Transfer, which configures curl and signs the request where asked. TransferGroup::Advance moves
 * transfers on and stores each outcome in its Transfer, where Poll or Fetch finds it. The main
 * thread's group, request map and last id have no lock, while the responder is guarded by a mutex.
 * A Transfer must be destroyed before its group.
 */
#include "engine/platform/http.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/platform/crypto.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

constexpr int FirstErrorStatus = 400;
// 33,554,432 bytes. A body of exactly this size still passes; the chunk that would take it beyond
// ends the transfer.
constexpr std::size_t MaxBodySize = 32 * 1024 * 1024;
constexpr long MaxRedirects = 8;
// The longest that Fetch sleeps before it looks at its transfer again. Network activity or a stop
// request ends the sleep sooner.
constexpr int FetchWaitMilliseconds = 1000;

/// The parts of an address that a signature covers.
struct Address {
    std::string host;
    std::string path;
    std::string query;
};

Address Split(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // An address that curl cannot parse gives three empty parts rather than an error.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return {};
    }

    // Gives one part as a string, or an empty one when the address lacks it. Curl allocates the
    // text it hands out, so it is copied and then released with curl_free.
    const auto part = [&parsed](CURLUPart which) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, 0) != CURLUE_OK || text == nullptr) {
            return std::string();
        }
        std::string copy = text;
        curl_free(text);
        return copy;
    };
    const std::string port = part(CURLUPART_PORT);
    std::string path = part(CURLUPART_PATH);
    return {part(CURLUPART_HOST) + (port.empty() ? "" : ":" + port), path.empty() ? "/" : path, part(CURLUPART_QUERY)};
}

/// The pairs of a query in the order that a signature lists them: by key, then by value. They are taken as the address
/// encodes them.
std::string CanonicalQuery(std::string_view query) {
    // For example, "b=2&a=3&&a=1&flag" becomes "a=1&a=3&b=2&flag=": the empty piece is dropped,
    // and a key without an equals sign gets one with an empty value. Only the first equals sign
    // splits a pair, so later ones stay in the value.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string_view pair : SplitText(query, '&')) {
        if (const std::size_t equals = pair.find('='); equals != std::string_view::npos) {
            pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (!pair.empty()) {
            pairs.emplace_back(pair, "");
        }
    }
    std::ranges::sort(pairs);
    std::vector<std::string> texts;
    for (const auto& [key, value] : pairs) {
        texts.push_back(key + "=" + value);
    }
    return fmt::format("{}", fmt::join(texts, "&"));
}

/// A header's value as a signature has it: trimmed, with each inner run of spaces made one.
std::string CanonicalValue(std::string_view value) {
    std::string text;
    for (const char letter : TrimSpace(value)) {
        const bool isSpace = letter == ' ' || letter == '\t';
        // A space or tab is written, as a space, only when the last letter written is not a space
        // already. So "a", space, tab, space, "b" comes out as "a b".
        if (!isSpace || (!text.empty() && text.back() != ' ')) {
            text += isSpace ? ' ' : letter;
        }
    }
    return text;
}

/// The headers that Signature Version 4 adds to a request, Authorization last.
std::vector<std::pair<std::string, std::string>> SignatureHeaders(const HttpRequest& request,
                                                                  const HttpSigning& signing) {
    const Address address = Split(request.url);
    // The time is read once, so that the day in the scope and the moment in X-Amz-Date cannot fall
    // on different sides of midnight. Fields are padded with zeros: hour 7, minute 8 and second 9
    // end the moment in "T070809Z".
    const Calendar::DateTime time = Calendar::ToUtc(signing.time.value_or(Calendar::Now()));
    const std::string day = fmt::format("{:04}{:02}{:02}", time.year, time.month, time.day);
    const std::string moment = fmt::format("{}T{:02}{:02}{:02}Z", day, time.hour, time.minute, time.second);

    std::vector<std::pair<std::string, std::string>> added = {{"X-Amz-Date", moment}};
    // A Host header of the request's own is sent, and signed, as it stands.
    const bool hasHost = std::ranges::any_of(
        request.headers, [](const auto& header) { return EqualsIgnoringCase(header.first, "Host"); });
    if (!hasHost) {
        // The host is sent explicitly rather than left to curl, so that the text on the wire is
        // the very text that was signed, including a port that the address spells out.
        added.emplace_back("Host", address.host);
    }
    if (!signing.sessionToken.empty()) {
        added.emplace_back("X-Amz-Security-Token", signing.sessionToken);
    }

    // Keyed by the lower-case name, since the signature lists headers in that form and in sorted
    // order, which the map's own order provides. Both the header block and the name list below are
    // built from this one map, so they cannot disagree.
    std::map<std::string, std::string> signedHeaders;
    // Headers of one name are signed as one, their values joined in the order they are sent.
    for (const auto& [name, value] : request.headers) {
        const auto [entry, isNew] = signedHeaders.try_emplace(ToLower(name), CanonicalValue(value));
        if (!isNew) {
            entry->second += "," + CanonicalValue(value);
        }
    }
    for (const auto& [name, value] : added) {
        signedHeaders.insert_or_assign(ToLower(name), value);
    }

    std::string canonicalHeaders;
    std::vector<std::string> names;
    for (const auto& [name, value] : signedHeaders) {
        canonicalHeaders += fmt::format("{}:{}\n", name, value);
        names.push_back(name);
    }
    const std::string nameList = fmt::format("{}", fmt::join(names, ";"));
    // Each header line already ends in a line break, so the one that follows the block in this
    // format leaves the empty line that the signature scheme expects before the name list. The
    // body enters only as the hex of its hash, also when it is empty.
    const std::string canonicalRequest =
        fmt::format("{}\n{}\n{}\n{}\n{}\n{}", request.method, address.path, CanonicalQuery(address.query),
                    canonicalHeaders, nameList, Crypto::ToHex(Crypto::Sha256(request.body)));

    const std::string scope = fmt::format("{}/{}/{}/aws4_request", day, signing.region, signing.service);
    // The signing key is a chain: each HMAC's result is the key of the next, over the day, the
    // region, the service and the closing word. The order must match that of the scope, or the
    // service derives another key and refuses the signature.
    std::string key = "AWS4" + signing.secretKey;
    for (const std::string_view step : {std::string_view(day), std::string_view(signing.region),
                                        std::string_view(signing.service), std::string_view("aws4_request")}) {
        key = Crypto::HmacSha256(key, step);
    }
    const std::string toSign =
        fmt::format("AWS4-HMAC-SHA256\n{}\n{}\n{}", moment, scope, Crypto::ToHex(Crypto::Sha256(canonicalRequest)));
    // Added after the signed headers were collected, since it carries the signature and so cannot
    // be covered by it.
    added.emplace_back("Authorization",
                       fmt::format("AWS4-HMAC-SHA256 Credential={}/{}, SignedHeaders={}, Signature={}",
                                   signing.accessKey, scope, nameList, Crypto::ToHex(Crypto::HmacSha256(key, toSign))));
    return added;
}

// A response for a request that got no answer: its status stays zero, and its body and headers
// stay empty.
HttpResponse Failure(HttpResult result, std::string error) {
    HttpResponse response;
    response.result = result;
    response.error = std::move(error);
    return response;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    // A text shorter than the scheme is compared as it is and does not match, so an empty address
    // needs no check of its own.
    return EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

/// A set of transfers that advance together and share connections.
class TransferGroup {
public:
    TransferGroup() {
        // Deferred to the first real request: setting up TLS would otherwise delay every launch.
        static std::once_flag started;
        std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _handle = curl_multi_init();
    }

    TransferGroup(const TransferGroup&) = delete;
    TransferGroup& operator=(const TransferGroup&) = delete;
    ~TransferGroup() { curl_multi_cleanup(_handle); }

    CURLM* Handle() const { return _handle; }

    /// Moves every transfer on without blocking, and completes those that have ended.
    void Advance();

private:
    CURLM* _handle = nullptr;
};

/// One request on the wire. Destroying it aborts it.
class Transfer {
public:
    // Curl keeps the pointer to this object for its callbacks and for Advance, so a transfer must
    // stay at one address; it is therefore not copyable, and PendingRequest holds it by pointer.
    // Adding the handle to the group comes last, once every option is set.
    Transfer(TransferGroup& group, const HttpRequest& request) : _group(group), _handle(curl_easy_init()) {
        SetDestination(request);
        SetMethod(request);
        SetHeaders(request);
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_handle, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
        curl_easy_setopt(_handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(_handle, CURLOPT_PRIVATE, this);
        curl_multi_add_handle(_group.Handle(), _handle);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        // The order matters: the handle leaves the group before it is cleaned up, and the header
        // list, which curl uses without copying, is freed only when no handle refers to it.
        curl_multi_remove_handle(_group.Handle(), _handle);
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    /// Empty until the transfer has ended.
    std::optional<HttpResponse>& Response() { return _response; }

    void Complete(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        // Filled in before the code is looked at, so that a transfer that broke midway still
        // reports the status, headers and body that had arrived. For such a transfer the result
        // and error are then overwritten: a 200 cut off by a time-out ends as a ConnectionError
        // with status 200 and timedOut set.
        _response = HttpResponse::FromStatus(static_cast<int>(status), std::move(_body));
        _response->headers = std::move(_receivedHeaders);
        if (code == CURLE_OK) {
            return;
        }

        // A write error is what curl reports when Receive refuses a body that is too large, so it
        // counts as a fault of the data and not of the connection.
        const bool isDataAtFault = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING;
        _response->result = isDataAtFault ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
        _response->error = curl_easy_strerror(code);
        _response->timedOut = code == CURLE_OPERATION_TIMEDOUT;
    }

private:
    // Curl calls this for each chunk of the body. The unnamed parameter is the size of an element,
    // which curl documents as always 1, so count is the number of bytes.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->_body;
        if (body.size() + count > MaxBodySize) {
            return CURL_WRITEFUNC_ERROR;
        }
        body.append(bytes, count);
        return count;
    }

    static std::size_t ReceiveHeader(char* bytes, std::size_t, std::size_t count, void* transfer) {
        auto& headers = static_cast<Transfer*>(transfer)->_receivedHeaders;
        const std::string_view line(bytes, count);
        if (line.starts_with("HTTP/")) {
            // An interim answer, or a redirect's, is followed by another.
            headers.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace_back(TrimSpace(line.substr(0, colon)), TrimSpace(line.substr(colon + 1)));
        }
        // Curl takes any other number as a failure and would end the transfer, so lines that are
        // passed over are also reported as consumed.
        return count;
    }

    void SetDestination(const HttpRequest& request) {
        curl_easy_setopt(_handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        // Keeps curl from using signals for its time-outs, which would not be sound in a program
        // with several threads.
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        // Aborting must not wait for a name lookup that hangs.
        curl_easy_setopt(_handle, CURLOPT_QUICK_EXIT, 1L);

        // A redirect never drops encryption, and never takes credentials elsewhere.
        const bool isEncrypted = HasScheme(request.url, "https://");
        curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, isEncrypted ? "https" : "http,https");
        // With redirects off, a signed request that is answered by one ends with that 3xx status,
        // which FromStatus counts as a success; the caller has to look at the status to notice it.
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, request.signing ? 0L : 1L);
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, MaxRedirects);
    }

    void SetMethod(const HttpRequest& request) {
        if (request.method == "POST" || request.method == "PUT") {
            // The size must be set before the body is copied: curl otherwise measures the body as
            // a C string and would cut it at its first zero byte. The copy lets the request go
            // away while the transfer runs.
            curl_easy_setopt(_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(_handle, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }

        if (request.method == "HEAD") {
            // Tells curl that no body will follow. Merely naming the method HEAD would leave it
            // waiting for the body that the headers announce.
            curl_easy_setopt(_handle, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET" && request.method != "POST") {
            // Setting a body above turned the request into a POST, so PUT is named here to replace
            // that method while its body stays. GET is curl's default and needs nothing.
            curl_easy_setopt(_handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
    }

    void SetHeaders(const HttpRequest& request) {
        for (const auto& [name, value] : request.headers) {
            AddHeader(name, value);
        }
        if (request.signing) {
            // Signed here rather than by curl, which can only sign at the device's own time.
            for (const auto& [name, value] : SignatureHeaders(request, *request.signing)) {
                AddHeader(name, value);
            }
        }
        curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, _headers);
    }

    void AddHeader(std::string_view name, std::string_view value) {
        // Curl copies the text into the list, so the temporary string may end here. The list's
        // head is kept because the first append creates it.
        _headers = curl_slist_append(_headers, fmt::format("{}: {}", name, value).c_str());
    }

    TransferGroup& _group;
    CURL* _handle;
    curl_slist* _headers = nullptr;
    std::string _body;
    std::vector<std::pair<std::string, std::string>> _receivedHeaders;
    std::optional<HttpResponse> _response;
};

void TransferGroup::Advance() {
    int count = 0;
    curl_multi_perform(_handle, &count);
    // One call of perform can end several transfers, so messages are read until none is left. The
    // private pointer set in the constructor leads from curl's handle back to its Transfer.
    while (const CURLMsg* message = curl_multi_info_read(_handle, &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->Complete(message->data.result);
    }
}

/// A request of the main thread: on the wire, or answered without the network and waiting for the next poll.
struct PendingRequest {
    Http::Callback onComplete;
    std::unique_ptr<Transfer> transfer;
    std::optional<HttpResponse> localResponse;

    // Empty while the transfer is still running, which is how Poll tells what has finished. A
    // request without a transfer has had its local response since Send.
    std::optional<HttpResponse>& Response() { return transfer ? transfer->Response() : localResponse; }
};

// In this order, so that transfers are destroyed before their group.
std::optional<TransferGroup> mainGroup;
std::map<Http::RequestId, PendingRequest> pendingRequests;
Http::RequestId lastRequestId = 0;

std::mutex responderMutex;
Http::Responder currentResponder;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

/// A line break would let a value smuggle in headers of its own.
bool HasSoundHeaders(const HttpRequest& request) {
    const auto isBroken = [](const auto& header) { return HasLineBreak(header.first) || HasLineBreak(header.second); };
    const auto& signing = request.signing;
    return std::ranges::none_of(request.headers, isBroken) &&
           !(signing && HasLineBreak(signing->accessKey + signing->sessionToken + signing->region));
}

/// The response to a request that does not go to the network.
std::optional<HttpResponse> AnswerLocally(const HttpRequest& request) {
    if (request.url.empty()) {
        return Failure(HttpResult::ConnectionError, "No address is configured");
    }
    if (!HasSoundHeaders(request)) {
        return Failure(HttpResult::ConnectionError, "A header holds a line break");
    }

    // The responder is copied under the lock but called after it is released, so it may itself
    // make requests or call SetResponder without a deadlock.
    std::unique_lock lock(responderMutex);
    const Http::Responder responder = currentResponder;
    lock.unlock();
    return responder ? std::optional(responder(request)) : std::nullopt;
}

void Deliver(Http::RequestId id) {
    // An earlier callback of this poll may have aborted the request.
    auto entry = pendingRequests.extract(id);
    if (entry.empty() || !entry.mapped().onComplete) {
        return;
    }

    RunLogged([&request = entry.mapped()] { request.onComplete(*request.Response()); });
}

} // namespace

void HttpRequest::SetHeader(std::string_view name, std::string value) {
    // Every header of that name goes, not just the first, and the new one is placed last, so
    // replacing a header can change the order in which they are sent.
    std::erase_if(headers, [name](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    headers.emplace_back(name, std::move(value));
}

std::string HttpResponse::Header(std::string_view name) const {
    const auto found =
        std::ranges::find_if(headers, [name](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    return found != headers.end() ? found->second : std::string();
}

HttpResponse HttpResponse::FromStatus(int status, std::string body) {
    HttpResponse response;
    // 399 is still a success and 400 the first failure; a 404 gives a ProtocolError with the text
    // "HTTP status 404".
    response.result = status < FirstErrorStatus ? HttpResult::Success : HttpResult::ProtocolError;
    response.status = status;
    response.body = std::move(body);
    if (!response.Succeeded()) {
        response.error = fmt::format("HTTP status {}", status);
    }
    return response;
}

Http::RequestId Http::Send(HttpRequest request, Callback onComplete) {
    // A local answer is made here, during Send, but is only stored: its callback waits for Poll
    // like that of a network request, so callers never see it run before they have the id.
    PendingRequest pending{std::move(onComplete), nullptr, AnswerLocally(request)};
    if (!pending.localResponse) {
        if (!mainGroup) {
            mainGroup.emplace();
        }
        pending.transfer = std::make_unique<Transfer>(*mainGroup, request);
    }

    // The number is raised before use, so the first id is 1 and Send does not give out 0 as an id.
    pendingRequests.emplace(++lastRequestId, std::move(pending));
    return lastRequestId;
}

void Http::Abort(RequestId id) {
    pendingRequests.erase(id);
}

void Http::AbortAll() {
    // The map is emptied before the requests are destroyed, so that anything their callbacks own
    // can call into this namespace from its destructor without meeting a map that is being
    // cleared.
    std::exchange(pendingRequests, {}).clear();
}

void Http::Poll() {
    if (pendingRequests.empty()) {
        return;
    }
    if (mainGroup) {
        mainGroup->Advance();
    }

    // The ids are gathered first because callbacks may send or abort requests, which changes the
    // map. They run in the order of sending, and a request sent from a callback is delivered by a
    // later poll at the earliest.
    std::vector<RequestId> finished;
    for (auto& [id, pending] : pendingRequests) {
        if (pending.Response()) {
            finished.push_back(id);
        }
    }
    std::ranges::for_each(finished, Deliver);
}

std::size_t Http::PendingCount() {
    return pendingRequests.size();
}

HttpResponse Http::Fetch(const HttpRequest& request, std::stop_token stop) {
    if (std::optional<HttpResponse> response = AnswerLocally(request)) {
        return std::move(*response);
    }

    // One group to a thread, so that a worker's requests reuse their connection.
    thread_local TransferGroup group;
    Transfer transfer(group, request);
    // The stop may come from another thread, and curl_multi_wakeup is the call that curl allows
    // there. A wake-up sent just before the poll below is not lost: that poll then returns at
    // once. Declared after the transfer, the callback is unregistered before the transfer is
    // destroyed.
    const std::stop_callback wakeUp(stop, [handle = group.Handle()] { curl_multi_wakeup(handle); });

    while (!stop.stop_requested()) {
        group.Advance();
        if (transfer.Response()) {
            return std::move(*transfer.Response());
        }
        curl_multi_poll(group.Handle(), nullptr, 0, FetchWaitMilliseconds, nullptr);
    }
    // Leaving the function destroys the transfer, which aborts it; the thread's group stays for
    // the next fetch. A stop requested before the call ends here without the loop having run.
    return Failure(HttpResult::Canceled, "Canceled");
}

bool Http::IsWebAddress(std::string_view url) {
    return HasScheme(url, "http://") || HasScheme(url, "https://");
}

std::string Http::Escape(std::string_view text) {
    // Curl reads a length of zero as a request to measure the text itself, which a string_view,
    // having no sure terminator, does not allow.
    if (text.empty()) {
        return {};
    }

    // For example, "a b&c" becomes "a%20b%26c". The result is curl's own allocation and is
    // released with curl_free.
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped.get();
}

void Http::SetResponder(Responder responder) {
    // A call already under way on another thread works on its own copy and ends with the old
    // responder; later requests see the new one.
    const std::scoped_lock lock(responderMutex);
    currentResponder = std::move(responder);
}

} // namespace Engine
