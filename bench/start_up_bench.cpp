#include "engine/platform/file_system.h"
#include "support/program.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <thread>

namespace {

/// A data folder as a player's is after a few levels, whose settings file is then grown to the size asked for with a
/// text among its values: up to the bound of a readable file it is read whole, above it the file is damage.
class GrownSave {
public:
    explicit GrownSave(std::size_t bytes) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Testing::Program bot(
            {Testing::Program::Built("playtest"), "--seed", "1", "--levels", "2", "--data-dir", Data().string()});
        bot.Wait();
        const Engine::Path settings = Data() / "settings.json";
        _sound = Engine::FileSystem::Read(settings).value();
        _grown = _sound;
        const std::size_t padding = bytes > _sound.size() + Overhead ? bytes - _sound.size() - Overhead : 0;
        _grown.insert(_grown.rfind('}'), fmt::format(",\"Padding\":\"{}\"", std::string(padding, 'x')));
    }

    /// Puts the grown file back, with its last good copy, as each launch found it.
    void Prepare() const {
        Engine::FileSystem::Replace(Data() / "settings.json", _grown);
        Engine::FileSystem::Replace(Engine::FileSystem::LastGoodCopy(Data() / "settings.json"), _sound);
        for (const Engine::Path& kept : Engine::FileSystem::KeptCopies(Data() / "settings.json")) {
            Engine::FileSystem::Remove(kept);
        }
    }

    Engine::Path Data() const { return _folder.Path() / "data"; }

private:
    static constexpr std::size_t Overhead = 16;

    Testing::TempFolder _folder;
    std::string _sound;
    std::string _grown;
};

/// The peak memory of a running process so far, in kilobytes, as the system counts it; 0 once it has ended.
long PeakKilobytesOf(int process) {
    constexpr std::string_view Label = "VmHWM:";
    const std::string status = Engine::FileSystem::Read(fmt::format("/proc/{}/status", process)).value_or("");
    const std::size_t line = status.find(Label);
    return line == std::string::npos ? 0 : std::stol(status.substr(line + Label.size()));
}

/// From the start of the real program on the grown save until it has shown the menu and quit, as the bot does with no
/// level to play. The program's peak memory is reported beside it, looked at while it runs.
void StartUpAgainstTheSaveSize(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 10U;
    const GrownSave save(bytes);
    long peakKilobytes = 0;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        save.Prepare();
        state.ResumeTiming();
        Testing::Program bot(
            {Testing::Program::Built("playtest"), "--seed", "1", "--levels", "0", "--data-dir", save.Data().string()});
        for (long peak = PeakKilobytesOf(bot.Id()); peak > 0; peak = PeakKilobytesOf(bot.Id())) {
            peakKilobytes = std::max(peakKilobytes, peak);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bot.Wait();
    }
    constexpr double KilobytesPerMegabyte = 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / KilobytesPerMegabyte;
    state.counters["file_mb"] = static_cast<double>(bytes) / (KilobytesPerMegabyte * KilobytesPerMegabyte);
}

// 5 KB is a real save; 8 MB is the largest file read whole; 200 MB is the budget's.
BENCHMARK(StartUpAgainstTheSaveSize)
    ->Arg(5)
    ->Arg(1 << 10)
    ->Arg(8 << 10)
    ->Arg(200 << 10)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
