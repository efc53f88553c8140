// What one store of a class in the settings costs, with and without a copy in a save file beside it (after a change of
// method from files; its stamp then names each new settings copy as the newest, a write of its own), and with the
// write of the settings file that the frame then makes. And what one store in a save file costs, with and without a
// settings copy beside it (after a change of method from the settings; the settings' stamp then names each new file
// copy as the newest, a write of the settings file before the copy).

#include "engine/application.h"
#include "engine/platform/config.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"
#include "support/temp_folder.h"
#include "utilities/save/save_class.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace Bench {

struct Progress {
    static constexpr Tovarin::Utility::GenericUtilities::SaveDefinitionClassAttribute SaveDefinition{};
    static inline int level = 1;
    static inline std::vector<int> cards;
};
BOOST_DESCRIBE_STRUCT(Progress, (), (level, cards))

} // namespace Bench

namespace {

using namespace Tovarin::Utility::GenericUtilities;
using Method = SaveManager::SaveMethodType;

/// A data folder whose progress class is stored by the method of the last launch.
class Saves {
public:
    Saves() { RegisterSaveClass<Bench::Progress>(); }
    ~Saves() { _application.reset(); }
    Saves(const Saves&) = delete;
    Saves& operator=(const Saves&) = delete;

    void Launch(Method method) {
        _application.reset();
        _application.emplace(Engine::Application::Settings{.dataFolder = _folder / "data"});
        Engine::Config::Merge("storage.json", R"({"storagePassPhrase":"a pass phrase"})");
        Engine::Scene::Build([&] { Engine::SceneObject::Create("Save")->Add<SaveManager>()->saveMethod = method; });
    }

    static void Store() {
        ++Bench::Progress::level;
        Bench::Progress::cards.assign(40, Bench::Progress::level);
        SaveManager::SaveClass(typeid(Bench::Progress), false);
    }

private:
    const Testing::TempFolder _folder;
    std::optional<Engine::Application> _application;
};

/// The median and the 95th percentile of the rounds' times.
void CountTimes(benchmark::State& state, std::vector<double>& micros) {
    std::ranges::sort(micros);
    const auto at = [&](double share) { return micros[static_cast<std::size_t>(share * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
}

/// Arguments: whether a save file stands beside the settings copy, and whether the settings file is written too.
void StoreInTheSettings(benchmark::State& state) {
    const bool isFileBeside = state.range(0) != 0;
    const bool isWritten = state.range(1) != 0;
    Saves saves;
    saves.Launch(isFileBeside ? Method::File : Method::StoredSettings);
    Saves::Store();
    saves.Launch(Method::StoredSettings);
    Saves::Store();
    Engine::StoredSettings::FlushIfChanged();

    std::vector<double> micros;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        Saves::Store();
        if (isWritten) {
            Engine::StoredSettings::FlushIfChanged();
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    CountTimes(state, micros);
}

/// Argument: whether a settings copy stands beside the save file.
void StoreInAFile(benchmark::State& state) {
    const bool isSettingsBeside = state.range(0) != 0;
    Saves saves;
    saves.Launch(isSettingsBeside ? Method::StoredSettings : Method::File);
    Saves::Store();
    Engine::StoredSettings::FlushIfChanged();
    saves.Launch(Method::File);
    Saves::Store();

    std::vector<double> micros;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        Saves::Store();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    CountTimes(state, micros);
}

BENCHMARK(StoreInAFile)->ArgName("settings_beside")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

BENCHMARK(StoreInTheSettings)
    ->ArgNames({"file_beside", "settings_written"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
