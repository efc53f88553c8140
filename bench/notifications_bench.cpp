// What a long list of pending notifications costs the game when it quits.

#include "engine/platform/date_ticks.h"
#include "engine/platform/file_system.h"
#include "support/program.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/// A store file in the layout of notifications.bin. The deliveries lie one every 37 s from tomorrow on, so that about a
/// third of them fall into the quiet hours and are moved when the game leaves the foreground.
std::string PendingList(int count) {
    std::string bytes;
    const auto number = [&bytes]<class T>(T value) {
        for (std::size_t index = 0; index < sizeof(T); ++index) {
            bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * index));
        }
    };
    const auto text = [&](const std::string& value) {
        number(static_cast<std::uint8_t>(value.size()));
        bytes += value;
    };

    constexpr std::uint8_t Version = 2;
    constexpr std::int32_t FirstId = 1000;
    constexpr std::chrono::seconds Spacing{37};
    const auto tomorrow = Engine::Calendar::Now() + std::chrono::hours(24);
    number(Version);
    number(std::int32_t{count});
    for (std::int32_t entry = 0; entry < count; ++entry) {
        number(std::uint8_t{1});
        number(FirstId + entry);
        for (const char* field : {"Come back", "Your cards miss you", "", "game_channel", ""}) {
            text(field);
        }
        number(std::uint8_t{0});
        number(Engine::Calendar::ToLocalTicks(tomorrow + entry * Spacing));
        number(std::int32_t{0});
        number(std::uint8_t{0});
    }
    return bytes;
}

/// From the window's close, which stores the pending list, to the end of the program. The game has read the list when
/// it has noted the notification that opened it: that is in the same call, and settings are written when a frame ends.
void QuitWithPendingNotifications(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string list = PendingList(static_cast<int>(state.range()));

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
