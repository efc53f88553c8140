#include "engine/platform/http.h"

#include "engine/platform/desktop.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace Engine {
namespace {

using Testing::LoopbackServer;
using Testing::WaitUntil;

HttpRequest RequestTo(std::string url, std::string method = "GET") {
    HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    return request;
}

HttpResponse Await(const HttpRequest& request) {
    std::optional<HttpResponse> response;
    Http::Send(request, [&](const HttpResponse& answer) { response = answer; });
    EXPECT_FALSE(response) << "the callback must wait for a poll";
    EXPECT_TRUE(WaitUntil([&] { return response.has_value(); }));
    return response.value();
}

TEST(Http, CarriesMethodHeadersAndBody) {
    const LoopbackServer server([](const LoopbackServer::Request& request) {
        return LoopbackServer::Answer{.body =
                                          request.method + request.Header("X-Tag") + request.Query("q") + request.body};
    });

    for (const std::string method : {"GET", "POST", "PUT", "DELETE"}) {
        HttpRequest request = RequestTo(server.Url("/?q=" + Http::Escape("a&b c")), method);
        request.SetHeader("x-tag", "old");
        request.SetHeader("X-Tag", "new");
        request.body = "é";
        EXPECT_EQ(Await(request).body, method + "newa&b c" + (method.starts_with('P') ? "é" : ""));
    }
    EXPECT_TRUE(Await(RequestTo(server.Url(), "HEAD")).Succeeded());
}

TEST(Http, FailuresComeThroughTheCallback) {
    const LoopbackServer missing({.status = 404, .body = "gone"});
    const HttpResponse notFound = Await(RequestTo(missing.Url()));
    EXPECT_EQ(notFound.result, HttpResult::ProtocolError);
    EXPECT_EQ(notFound.body, "gone");

    const LoopbackServer silent(LoopbackServer::Hang());
    HttpRequest impatient = RequestTo(silent.Url());
    impatient.timeout = std::chrono::milliseconds(20);
    EXPECT_TRUE(Await(impatient).timedOut);

    HttpRequest smuggling = RequestTo(missing.Url());
    smuggling.SetHeader("X-Tag", "a\r\nX-Other: b");
    for (const HttpRequest& request : {RequestTo(""), RequestTo("file:///etc/passwd"), smuggling}) {
        EXPECT_EQ(Await(request).result, HttpResult::ConnectionError) << request.url;
    }
    EXPECT_EQ(missing.Requests().size(), 1U);
}

TEST(Http, AnAbortedRequestNeverCallsBack) {
    Http::RequestId second = 0;
    Http::Send(RequestTo(""), [&](const HttpResponse&) { Http::Abort(second); });
    second = Http::Send(RequestTo(""), [](const HttpResponse&) { ADD_FAILURE(); });
    Http::Poll();
    EXPECT_EQ(Http::PendingCount(), 0U);
}

TEST(Http, ABlockingFetchSignsAndCanBeStopped) {
    const LoopbackServer server(LoopbackServer::Hang());
    HttpRequest request = RequestTo(server.Url(), "POST");
    request.signing = HttpSigning{"eu-west-1", "kinesis", "KEY", "secret", "session"};

    HttpResponse response;
    {
        const std::jthread worker([&](const std::stop_token& stop) { response = Http::Fetch(request, stop); });
        ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    }
    EXPECT_EQ(response.result, HttpResult::Canceled);

    const std::string authorization = server.Requests()[0].Header("Authorization");
    for (const char* piece : {"AWS4-HMAC-SHA256 Credential=KEY/", "/eu-west-1/kinesis/", "x-amz-security-token"}) {
        EXPECT_NE(authorization.find(piece), std::string::npos) << authorization;
    }
}

TEST(Desktop, OnlyWebAddressesAndOwnPagesReachTheBrowser) {
    std::vector<std::string> opened;
    Desktop::SetBrowser([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* url : {"--help", "/bin/sh", "file:///bin/sh", "https://example.org/terms"}) {
        Desktop::OpenUrl(url);
    }
    Desktop::OpenPage("/my games/../pages #1/terms.html");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "file:///pages%20%231/terms.html"}));
}

} // namespace
} // namespace Engine
