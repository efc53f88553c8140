#include "journeys/journey.h"
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Jestrum {
namespace {

using Testing::LoopbackServer;

/// An address on loopback that refuses every connection: its port is held, but nothing listens on it.
class RefusingAddress {
public:
    RefusingAddress() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size), 0);
        _port = ntohs(address.sin_port);
    }

    RefusingAddress(const RefusingAddress&) = delete;
    RefusingAddress& operator=(const RefusingAddress&) = delete;
    ~RefusingAddress() { close(_socket); }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", _port, path); }

private:
    int _socket;
    int _port = 0;
};

enum class Peer { Hangs, Refuses, Fails };

struct Network {
    std::string name;
    Peer consent;
    Peer remoteConfig;
};

/// The game waits on the loading screen for the consent region and the remote values, each under its own time-out.
class SlowNetwork : public Journey, public ::testing::WithParamInterface<Network> {
protected:
    std::string Url(Peer peer, std::string_view path) const {
        switch (peer) {
        case Peer::Hangs: return hanging.Url(path);
        case Peer::Refuses: return refusing.Url(path);
        case Peer::Fails: return failing.Url(path);
        }
        return {};
    }

    /// How the failed request is told in the log.
    static std::string Reason(Peer peer) {
        switch (peer) {
        case Peer::Hangs: return "Timeout was reached";
        case Peer::Refuses: return "Couldn't connect to server";
        case Peer::Fails: return "HTTP status 500";
        }
        return {};
    }

    LoopbackServer hanging{LoopbackServer::Hang()};
    LoopbackServer failing{LoopbackServer::Answer{.status = 500}};
    RefusingAddress refusing;
};

TEST_P(SlowNetwork, LoadsAfterItsTimeOutsAndPlaysALevel) {
    const Network& network = GetParam();
    const std::string consentUrl = Url(network.consent, "/consent");
    Configure("endpoints.json",
              {{"consentUrl", consentUrl}, {"remoteConfigUrl", Url(network.remoteConfig, "/remote")}});
    // The game goes on without either answer, and logs what each failure was.
    expectedErrors = {"Url : " + consentUrl + " - Body :  - Error message : " + Reason(network.consent),
                      "Firebase, fetch encountered an error.", Reason(network.remoteConfig) + " | FetchComplete",
                      "Firebase, fetch failed for unknown reason!"};

    Play(11, 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, SlowNetwork,
                         ::testing::Values(Network{"ConsentHangsRemoteConfigFails", Peer::Hangs, Peer::Fails},
                                           Network{"ConsentRefusedRemoteConfigHangs", Peer::Refuses, Peer::Hangs}),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace Jestrum
