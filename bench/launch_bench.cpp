#include "engine/platform/file_system.h"
#include "support/program.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

/// From starting the real program on a fresh data folder until it has drawn. Settings are written when a frame ends, so
/// the stored launch count is the first sign outside the process that the first frame is over.
void LaunchToFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    for ([[maybe_unused]] auto round : state) {
        const Testing::TempFolder data;
        const Clock::time_point start = Clock::now();
        const Testing::Program game(
            {Testing::Program::Built("jestrum"), "--data-dir", data.Path(), "--window", "540x960"});
        while (Engine::FileSystem::Read(data / "settings.json").value_or("").find("VENTRIX_LAUNCHCOUNT") ==
               std::string::npos) {
            if (Clock::now() - start > std::chrono::seconds(10)) {
                state.SkipWithError(("The game did not start: " + game.Output()).c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

BENCHMARK(LaunchToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
