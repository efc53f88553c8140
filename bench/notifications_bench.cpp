// What a long list of pending notifications costs the game when it quits.

#include "engine/platform/file_system.h"
#include "support/notification_list.h"
#include "support/program.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/// From the window's close, which stores the pending list, to the end of the program. The game has read the list when
/// it has noted the notification that opened it: that is in the same call, and settings are written when a frame ends.
void QuitWithPendingNotifications(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string list = Testing::PendingNotificationList(static_cast<int>(state.range()));

    for ([[maybe_unused]] auto round : state) {
        const Testing::TempFolder data;
        Engine::FileSystem::Replace(data / "notifications.bin", list);
        Testing::Program game({Testing::Program::Built("jestrum"), "--data-dir", data.Path(), "--window", "540x960"});

        const Clock::time_point launch = Clock::now();
        while (Engine::FileSystem::Read(data / "settings.json")
                   .value_or("")
                   .find("EngineLocalNotification_LastNotificationData") == std::string::npos) {
            if (Clock::now() - launch > std::chrono::seconds(60)) {
                state.SkipWithError(("The game did not start: " + game.Output()).c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        const Clock::time_point start = Clock::now();
        game.Signal(SIGTERM);
        if (game.Wait() != 0) {
            state.SkipWithError(("The game did not quit cleanly: " + game.Output()).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The budget for 100,000 is 0.2 s.
BENCHMARK(QuitWithPendingNotifications)
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
