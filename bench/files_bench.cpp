// What keeping the last good copy adds to each write of the settings and of a save file: time beside the write's own,
// and the disk that the copy takes.

#include "engine/platform/file_system.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

namespace {

/// One write of a file of the given size, as every save but the first of a launch makes it: the old content is there.
template <void (*Write)(const Engine::Path&, std::string_view)>
void WriteFile(benchmark::State& state) {
    const Testing::TempFolder folder;
    const Engine::Path file = folder / "settings.json";
    const std::string bytes(static_cast<std::size_t>(state.range()), 'x');
    Engine::FileSystem::Replace(file, bytes);

    for ([[maybe_unused]] auto round : state) {
        Write(file, bytes);
    }

    std::uintmax_t disk = 0;
    for (const Engine::FileEntry& entry : Engine::FileSystem::List(folder.Path())) {
        disk += std::filesystem::file_size(entry.path);
    }
    state.counters["disk_bytes"] = static_cast<double>(disk);
}

void Replace(const Engine::Path& file, std::string_view bytes) {
    Engine::FileSystem::Replace(file, bytes);
}

void ReplaceKeepingLastGood(const Engine::Path& file, std::string_view bytes) {
    Engine::FileSystem::ReplaceKeepingLastGood(file, bytes);
}

// A save file of GlobalSaveData takes about 1 KB, and settings.json with it some 5 KB after a few levels.
BENCHMARK(WriteFile<Replace>)->Name("Replace")->Arg(1'000)->Arg(5'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteFile<ReplaceKeepingLastGood>)
    ->Name("ReplaceKeepingLastGood")
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
