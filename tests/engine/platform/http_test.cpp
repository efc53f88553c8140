#include "engine/platform/http.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/platform/desktop.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Http, SignsAtTheMomentItIsToldAndReadsTheAnswersHeaders) {
    // The plainest case of the services' own published examples, with its published signature.
    const LoopbackServer server({.headers = {{"Date", "Sun, 30 Aug 2015 12:36:00 GMT"}}});
    HttpRequest request = RequestTo(server.Url());
    request.SetHeader("Host", "example.amazonaws.com");
    request.signing = HttpSigning{.region = "us-east-1",
                                  .service = "service",
                                  .accessKey = "AKIDEXAMPLE",
                                  .secretKey = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY",
                                  .time = Calendar::FromUtc({2015, 8, 30, 12, 36})};

    const HttpResponse response = Http::Fetch(request);
    EXPECT_EQ(response.Header("date"), "Sun, 30 Aug 2015 12:36:00 GMT");
    const LoopbackServer::Request sent = server.Requests().at(0);
    EXPECT_EQ(sent.Header("X-Amz-Date"), "20150830T123600Z");
    EXPECT_EQ(std::ranges::count_if(sent.headers,
                                    [](const auto& header) { return EqualsIgnoringCase(header.first, "X-Amz-Date"); }),
              1);
    EXPECT_EQ(
        sent.Header("Authorization"),
        "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
        "SignedHeaders=host;x-amz-date, Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");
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
