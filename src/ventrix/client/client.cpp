#include "ventrix/client/client.h"

#include "engine/core/random.h"
#include "engine/platform/config.h"
#include "engine/platform/http.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/utilities/run_on_worker.h"

#include <random>

namespace Tovarin::Ventrix::Client {
namespace {

constexpr std::chrono::seconds ConfigTimeout{100};
constexpr int FirstSuccessStatus = 200;
constexpr int LastSuccessStatus = 299;
constexpr int LongestWaitMillis = 25600;
constexpr float ShortestWaitShare = 0.9F;

float SecondsToWait(int attempt, Engine::RandomGenerator& random) {
    const int longest = std::min(Constants::TRY_DELAY_MILLIS << attempt, LongestWaitMillis);
    const int shortest = static_cast<int>(static_cast<float>(longest) * ShortestWaitShare);
    return std::chrono::duration<float>(std::chrono::milliseconds(random.Range(shortest, longest))).count();
}

std::future<Engine::HttpResponse> StartDownload(const std::string& url) {
    const Engine::HttpRequest request{.url = url, .timeout = ConfigTimeout};
    return Utilities::RunOnWorker(
        [request](const std::stop_token& stop) { return Engine::Http::Fetch(request, stop); });
}

std::optional<AnalyticsConfig> ReadConfig(const Engine::HttpResponse& response) {
    if (response.timedOut || response.result == Engine::HttpResult::DataProcessingError) {
        throw Engine::Error("{}", response.error);
    }
    if (response.result == Engine::HttpResult::ConnectionError) {
        WarnOfFailure("GetAnalyticsConfigAsync", response.error);
        return std::nullopt;
    }

    const bool isSuccess = response.status >= FirstSuccessStatus && response.status <= LastSuccessStatus;
    return isSuccess ? AnalyticsConfig::Parse(response.body) : std::nullopt;
}

} // namespace

Engine::Routine Utils::FetchAnalyticsConfigAsync(std::string url, std::optional<AnalyticsConfig>* config) {
    config->reset();
    if (url.empty()) {
        co_return;
    }

    // Not the game's generator: its sequence must not depend on the network.
    Engine::RandomGenerator random(std::random_device{}());
    try {
        for (int attempt = 0; attempt < Constants::MAX_TRY_COUNT; ++attempt) {
            Engine::Routine download = GetAnalyticsConfigAsync(url, config);
            co_await download;
            if (*config) {
                break;
            }
            co_await Engine::Seconds(SecondsToWait(attempt, random));
        }
    } catch (const std::exception& error) {
        WarnOfFailure("FetchAnalyticsConfigAsync", error.what());
    }
}

Engine::Routine Utils::GetAnalyticsConfigAsync(std::string url, std::optional<AnalyticsConfig>* config) {
    std::future<Engine::HttpResponse> response = StartDownload(url);
    co_await Utilities::UntilReady(response);
    *config = ReadConfig(response.get());
}

Engine::Routine Client::Initialize(Enums::Environment environment) {
    const char* urlKey =
        environment == Enums::Environment::Production ? Constants::CONFIG_URL : Constants::DEV_CONFIG_URL;
    Region.reset();

    Engine::Routine download =
        Utils::FetchAnalyticsConfigAsync(Engine::Config::Text("endpoints.json", urlKey), &AnalyticsConfig);
    co_await download;
    if (AnalyticsConfig) {
        co_await AnalyticsConfig->FindBestRegionAsync(&Region);
    }
    if (!Region) {
        VentrixLogs::Warning("Couldn't fetch AnalyticsConfig", TAG);
        co_return;
    }

    VentrixLogs::Info(
        fmt::format("region : {}\ncloudPing : {}\npoolId : {}", Region->region, Region->cloudPing, Region->poolId),
        TAG);
    Events::Initialize(*Region);
    _initialized = true;
}

void Client::SendBatchedEvents(const EventList& events, const BatchCallback& onComplete, const std::stop_token& stop) {
    if (!Initialized()) {
        return;
    }

    const FailedPositions failed = Events::SendBatchedEvents(events, stop);
    if (onComplete) {
        onComplete(!failed, failed);
    }
}

void Client::SendEvent(const JObject& eventData, const std::function<void(bool)>& onComplete,
                       const std::stop_token& stop) {
    const bool success = Initialized() && Events::SendEvent(eventData, stop);
    if (onComplete) {
        onComplete(success);
    }
}

void Client::ForgetRun() {
    _initialized = false;
    AnalyticsConfig.reset();
    Region.reset();
}

} // namespace Tovarin::Ventrix::Client
