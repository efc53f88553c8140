// What the analytics client costs the main thread.

#include "sdk/adapters/common/stand_in.h"
#include "support/temp_folder.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/support/headless_client.h"
#include "ventrix/support/scripted_service.h"
#include "ventrix/support/ventrix_test.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using Testing::Ventrix;
using Clock = std::chrono::steady_clock;

void RaiseEvent() {
    Ventrix::SendAdImpressionEvent("level_end", Sdk::AdType::Interstitial, 1.25, "usd", "network", "slot", "results");
}

void CountTimes(benchmark::State& state, std::vector<double>& times) {
    std::ranges::sort(times);
    state.counters["p50_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
}

/// From the call to the line in memory, and how many a second that makes. The budget is 0.2 ms. A frame's end writes
/// the line (FramesWrite); this measures the caching alone, one write of the current file after every hundred events.
void CacheOneEvent(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    client.RunFrame();

    std::vector<double> events;
    for ([[maybe_unused]] auto iteration : state) {
        const Clock::time_point start = Clock::now();
        RaiseEvent();
        events.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (events.size() % 100 == 0) {
            state.PauseTiming();
            Ventrix::WriteCachedEvents();
            state.ResumeTiming();
        }
    }

    CountTimes(state, events);
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(events.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(CacheOneEvent)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The write at a frame's end of the events the frame cached (the argument), from the current file's start until it
/// is full: one guarded write of that file.
void FramesWrite(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    client.RunFrame();

    std::vector<double> writes;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        for (int event = 0; event < state.range(); ++event) {
            RaiseEvent();
        }
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        Ventrix::WriteCachedEvents();
        writes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    CountTimes(state, writes);
}
BENCHMARK(FramesWrite)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A level's worth of events (a played level raised four to six: its start, its end, an ad's impression and its log),
/// each raised in a frame of its own and written at its end, as the game raises them.
void ALevelsEvents(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    client.RunFrame();

    std::vector<double> levels;
    for ([[maybe_unused]] auto iteration : state) {
        const Clock::time_point start = Clock::now();
        for (int event = 0; event < state.range(); ++event) {
            RaiseEvent();
            Ventrix::WriteCachedEvents();
        }
        levels.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    CountTimes(state, levels);
}
BENCHMARK(ALevelsEvents)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A service journal's write at a frame's end, of the lines that the frame gave it (the argument), into a journal that
/// holds half its bound: the one guarded write of the whole journal, read first.
void JournalsWrite(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    Tovarin::MarketingSDK::Adapters::Journal journal("bench");
    journal.SetCollecting(true);
    const std::string filling(200, 'x');
    for (std::size_t bytes = 0; bytes < Tovarin::MarketingSDK::Adapters::Journal::MaxBytes / 2; bytes += 256) {
        journal.Write("Filling", {{"filling", filling}});
    }
    journal.Flush();

    std::vector<double> writes;
    for ([[maybe_unused]] auto iteration : state) {
        for (int line = 0; line < state.range(); ++line) {
            journal.Write("LogEvent", {{"name", "LevelEvent"}, {"LevelProgressIndex", line}});
        }
        const Clock::time_point start = Clock::now();
        journal.Flush();
        writes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    CountTimes(state, writes);
}
BENCHMARK(JournalsWrite)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The frames from the start-up until a backlog has reached a loopback stream. Each raises one more event until then,
/// and so meets the upload at the cache.
void DrainBacklog(benchmark::State& state) {
    const Testing::TempFolder data;
    const Testing::ScriptedService service;
    Testing::HeadlessClient client(data.Path(), service.Endpoints());
    for (int event = 0; event < state.range(); ++event) {
        RaiseEvent();
    }
    Ventrix::WriteCachedEvents();
    const Engine::Path lastFile = Engine::FileSystem::List(Testing::CacheFolder()).back().path;

    std::vector<double> frames;
    for ([[maybe_unused]] auto iteration : state) {
        while (Engine::FileSystem::Exists(lastFile)) {
            const Clock::time_point start = Clock::now();
            RaiseEvent();
            client.RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::ranges::sort(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
    state.counters["longest_frame_ms"] = frames.back();
}
BENCHMARK(DrainBacklog)->Arg(10'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// One upload pass over a backlog of full files while the stream refuses every event, as it does while the network is
/// down: each file is read and handed back whole, pass after pass.
void PassOverRefusedFiles(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    std::string lines;
    for (int event = 0; event < 11; ++event) {
        lines += Testing::CacheLine(fmt::format(R"({{"event_uuid":"{}","n":{}}})", event, event));
    }
    for (int file = 0; file < state.range(); ++file) {
        Engine::FileSystem::Append(Testing::CacheFolder() / fmt::format("events_{}.dat", 1'000'000 + file), lines);
    }
    Tovarin::Ventrix::Caching::FileSystemEventCacher cacher;

    for ([[maybe_unused]] auto iteration : state) {
        for (auto batches = cacher.GetEvents(); !batches.empty(); batches = cacher.GetMoreEvents()) {
            for (const auto& batch : batches) {
                cacher.OnTrackResult(false, *batch, &batch->Events());
            }
        }
    }
}
BENCHMARK(PassOverRefusedFiles)->Arg(1'000)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The start of the cache on a file of the argument's mebibytes that an earlier build let grow past the bound of any
/// stored file: it is split into bounded files before anything else happens.
void SplitEarlierFile(benchmark::State& state) {
    const Testing::TempFolder data;
    Testing::HeadlessClient client(data.Path(), "{}");
    const std::string line =
        Testing::CacheLine(fmt::format(R"({{"event_uuid":"key","padding":"{}"}})", std::string(1000, 'x')));
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(state.range()) << 20U) {
        bytes += line;
    }
    const Engine::Path file = Testing::CacheFolder() / "events_1.dat";

    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Testing::CacheFolder());
        Engine::FileSystem::CreateFolder(Testing::CacheFolder());
        Engine::FileSystem::Replace(file, bytes);
        state.ResumeTiming();
        const Tovarin::Ventrix::Caching::FileSystemEventCacher cacher;
        benchmark::DoNotOptimize(&cacher);
    }
}
BENCHMARK(SplitEarlierFile)->Arg(9)->Arg(63)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
