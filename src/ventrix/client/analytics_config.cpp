#include "ventrix/client/analytics_config.h"

#include "engine/core/random.h"
#include "engine/platform/http.h"
#include "engine/platform/json.h"
#include "ventrix/core/ventrix_logs.h"

#include <random>

namespace Tovarin::Ventrix::Client {
namespace {

using Engine::JsonReader;

constexpr std::string_view NonceLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view HostLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-.";
constexpr std::string_view RegionLetters = "abcdefghijklmnopqrstuvwxyz0123456789-";
constexpr std::string_view Digits = "0123456789";
constexpr std::size_t NonceLength = 8;
constexpr std::chrono::seconds PingTimeout{1};

bool IsMadeOf(std::string_view text, std::string_view letters) {
    return !text.empty() && text.find_first_not_of(letters) == std::string_view::npos;
}

/// The exact name goes before one in another letter case. A null counts as missing.
std::optional<JsonReader> FindMember(const JsonReader& object, std::string_view name) {
    std::optional<JsonReader> found;
    for (const auto& [key, member] : object.Members()) {
        if (key == name || (!found && Engine::EqualsIgnoringCase(key, name))) {
            found = member;
        }
    }
    return found && !found->Value().is_null() ? found : std::nullopt;
}

template <class T>
void ReadMember(const JsonReader& object, std::string_view name, T& value) {
    if (const std::optional<JsonReader> member = FindMember(object, name)) {
        member->Read(value);
    }
}

std::string NewNonce() {
    Engine::RandomGenerator random(std::random_device{}());
    std::string nonce;
    while (nonce.size() < NonceLength) {
        nonce += NonceLetters[static_cast<std::size_t>(random.Range(0, static_cast<int>(NonceLetters.size())))];
    }
    return nonce;
}

/// The pings of one race. Destroying it cancels those that are still under way.
class PingRace {
public:
    PingRace(const std::vector<Region>& regions, std::string_view nonce) {
        for (const Region& region : regions) {
            if (region.HasSoundName() && region.HasSoundPingHost()) {
                Ping(region, nonce);
            }
        }
    }

    PingRace(const PingRace&) = delete;
    PingRace& operator=(const PingRace&) = delete;
    ~PingRace() { std::ranges::for_each(_pings, Engine::Http::Abort); }

    bool IsOver() const { return _winner || _failureCount == _pings.size(); }
    const std::optional<Region>& Winner() const { return _winner; }
    const std::string& LastFailure() const { return _lastFailure; }

private:
    void Ping(const Region& region, std::string_view nonce) {
        Engine::HttpRequest request;
        request.url = fmt::format("http://{}/ping?m={}", region.cloudPing, Engine::Http::Escape(nonce));
        request.timeout = PingTimeout;

        _pings.push_back(Engine::Http::Send(request, [this, region](const Engine::HttpResponse& response) {
            if (response.status == 0) {
                ++_failureCount;
                _lastFailure = response.error;
            } else if (!_winner) {
                _winner = region;
            }
        }));
    }

    std::vector<Engine::Http::RequestId> _pings;
    std::size_t _failureCount = 0;
    std::string _lastFailure = "There is no region to ping";
    std::optional<Region> _winner;
};

} // namespace

void FromJson(const JsonReader& reader, Region& region) {
    ReadMember(reader, "cloudPing", region.cloudPing);
    ReadMember(reader, "region", region.region);
    ReadMember(reader, "poolId", region.poolId);
    ReadMember(reader, "streamName", region.streamName);
}

void FromJson(const JsonReader& reader, ClientConfig& config) {
    // Any whole number works as it stands: a batch of 0 puts one event in a file, a larger one than a request takes is
    // sent in several, a pause of 0 or less waits for the next frame, and a timeout of 0 or less renews the session at
    // every resume.
    ReadMember(reader, "sessionIdleTimeout", config.sessionIdleTimeout);
    ReadMember(reader, "batchSize", config.batchSize);
    ReadMember(reader, "batchTimeoutMs", config.batchTimeoutMs);
}

void FromJson(const JsonReader& reader, AnalyticsConfig& answer) {
    ReadMember(reader, "status", answer.status);
    ReadMember(reader, "defaultRegion", answer.defaultRegion);
    ReadMember(reader, "bestRegion", answer.bestRegion);
    ReadMember(reader, "regions", answer.regions);
    ReadMember(reader, "config", answer.config);

    // The client can do without its address, so nothing that stands here spoils the rest.
    if (const auto address = FindMember(reader, "requestIp"); address && address->Value().is_string()) {
        address->Read(answer.requestIp);
    }
}

void WarnOfFailure(std::string_view operation, std::string_view message) {
    VentrixLogs::Warning(fmt::format("{} failed -> message : {}\nstack trace : not available", operation, message),
                         operation);
}

bool Region::HasSoundName() const {
    return IsMadeOf(region, RegionLetters);
}

bool Region::HasSoundPingHost() const {
    const std::string_view address = cloudPing;
    const std::size_t colon = address.find(':');
    return IsMadeOf(address.substr(0, colon), HostLetters) &&
           (colon == std::string_view::npos || IsMadeOf(address.substr(colon + 1), Digits));
}

std::optional<AnalyticsConfig> AnalyticsConfig::Parse(std::string_view text) {
    constexpr const char* Source = "analytics configuration";
    const Engine::Json json = Engine::ParseJson(text, Source);
    return JsonReader(json, Source).As<std::optional<AnalyticsConfig>>();
}

Region AnalyticsConfig::GetRegion(std::string_view name) const {
    const auto found = std::ranges::find(regions, name, &Region::region);
    return found != regions.end() ? *found : Region();
}

Engine::Routine AnalyticsConfig::FindBestRegionAsync(std::optional<Region>* winner) {
    Engine::Routine race = PingRegionsAsync(NewNonce(), winner);
    co_await race;

    if (*winner) {
        bestRegion = (*winner)->region;
    }
}

Engine::Routine AnalyticsConfig::PingRegionsAsync(std::string nonce, std::optional<Region>* winner) const {
    winner->reset();
    if (nonce.empty()) {
        co_return;
    }

    PingRace race(regions, nonce);
    co_await Engine::Until([&race] { return race.IsOver(); });
    if (race.Winner()) {
        *winner = race.Winner();
        co_return;
    }

    WarnOfFailure("PingRegionsAsync", race.LastFailure());
    if (const auto first = std::ranges::find_if(regions, &Region::HasSoundName); first != regions.end()) {
        *winner = *first;
    }
}

} // namespace Tovarin::Ventrix::Client
