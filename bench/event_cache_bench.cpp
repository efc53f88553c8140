// What a large event cache costs the game while it uploads it, and when the player quits in the middle of that.

#include "engine/platform/config.h"
#include "engine/platform/crypto.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "support/program.h"
#include "ventrix/support/scripted_service.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <csignal>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Path;

/// What earlier runs leave: files of a full batch each at the shipped batch size, or everything in one file.
enum Shape { FilesOfABatch = 0, OneFile = 1 };
constexpr int EventsInAFile = 11;
constexpr int DistinctEvents = 1000;
/// About the size of the game's level events.
constexpr std::size_t EventPadding = 700;
constexpr std::chrono::seconds UploadTime{3};
constexpr std::chrono::seconds LongestWait{120};

/// Enciphered cache lines, each event with a key of its own.
std::vector<std::string> SampleLines() {
    Engine::Paths::SetConfig(Path(Testing::Program::Built("jestrum")).parent_path() / "config");
    const std::string passPhrase = Engine::Config::Text("storage.json", "storagePassPhrase");

    std::vector<std::string> lines;
    for (int number = 0; number < DistinctEvents; ++number) {
        const std::string event = fmt::format(R"({{"event_name":"level","event_uuid":"bench-{}","padding":"{}"}})",
                                              number, std::string(EventPadding, 'x'));
        lines.push_back(Engine::Crypto::Encrypt(event, passPhrase) + "\n");
    }
    return lines;
}

void FillCache(const Path& folder, std::size_t megabytes, Shape shape) {
    static const std::vector<std::string> lines = SampleLines();
    std::filesystem::create_directories(folder);

    std::ofstream file;
    std::size_t written = 0;
    for (std::size_t line = 0; written < (megabytes << 20U); ++line) {
        if (!file.is_open() || (shape == FilesOfABatch && line % EventsInAFile == 0)) {
            file.close();
            file.open(folder / fmt::format("events_{}.dat", 1'000'000'000 + line), std::ios::binary);
            file << "\xEF\xBB\xBF";
        }
        file << lines[line % lines.size()];
        written += lines[line % lines.size()].size();
    }
}

/// The highest resident memory of a process so far, in megabytes.
double PeakMegabytes(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024.0;
        }
    }
    return 0.0;
}

template <class Condition>
bool WaitFor(Condition condition, std::chrono::steady_clock::duration longest) {
    for (const Clock::time_point start = Clock::now(); !condition();
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        if (Clock::now() - start > longest) {
            return false;
        }
    }
    return true;
}

/// The game uploads a cache of the given size to a loopback stream for a few seconds; then the stream stops answering,
/// and the player quits while a request hangs. Measures the game's peak memory up to then, and the time from the
/// window's close to the end of the program.
void UploadAndQuit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));

    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        const Testing::TempFolder data;
        const Testing::TempFolder config;
        Testing::ScriptedService service;
        Engine::FileSystem::Replace(config / "endpoints.json", service.Endpoints());
        FillCache(data / "VentrixCache" / "Events", megabytes, shape);
        // Left by earlier runs, it is on the disk, where writing it out would not slow the game's own syncs.
        ::sync();
        state.ResumeTiming();

        Testing::Program game({Testing::Program::Built("jestrum"), "--data-dir", data.Path(), "--config", config.Path(),
                               "--window", "540x960"});
        const auto requests = [&service] { return service.Requests("PutRecords").size(); };
        if (!WaitFor([&] { return requests() > 0; }, LongestWait)) {
            state.SkipWithError(("No upload began: " + game.Output()).c_str());
            return;
        }
        std::this_thread::sleep_for(UploadTime);

        // The next request hangs, unless the cache has been sent by then.
        service.Script("PutRecords", {Testing::LoopbackServer::Hang()});
        const std::size_t sent = requests();
        WaitFor([&] { return requests() > sent; }, std::chrono::seconds(2));
        const double peak = PeakMegabytes(game.Id());

        const Clock::time_point start = Clock::now();
        game.Signal(SIGTERM);
        if (game.Wait() != 0) {
            state.SkipWithError(("The game did not quit cleanly: " + game.Output()).c_str());
            return;
        }
        const double quitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(quitSeconds);
        state.counters["peak_mb"] = peak;
        state.counters["quit_ms"] = quitSeconds * 1000.0;
        state.counters["requests"] = static_cast<double>(sent);
    }
}

// The goal: memory within 10% from 1 to 500 MB, and a quit under 0.5 s.
BENCHMARK(UploadAndQuit)
    ->ArgsProduct({{1, 100, 500}, {FilesOfABatch, OneFile}})
    ->ArgNames({"megabytes", "in_one_file"})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
