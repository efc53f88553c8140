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

/// Arguments: whether a save file stands beside the settings copy, and whether the settings file is written too.
void StoreInTheSettings(benchmark::State& state) {
    const bool isFileBeside = state.range(0) != 0;
    const bool isWritten = state.range(1) != 0;
    const Testing::TempFolder folder;
    std::optional<Engine::Application> application;
    const auto launch = [&](Method method) {
        application.reset();
        application.emplace(Engine::Application::Settings{.dataFolder = folder / "data"});
        Engine::Config::Merge("storage.json", R"({"storagePassPhrase":"a pass phrase"})");
        Engine::Scene::Build([&] { Engine::SceneObject::Create("Save")->Add<SaveManager>()->saveMethod = method; });
    };
    const auto store = [] {
        ++Bench::Progress::level;
        Bench::Progress::cards.assign(40, Bench::Progress::level);
        SaveManager::SaveClass(typeid(Bench::Progress), false);
    };
    RegisterSaveClass<Bench::Progress>();
    launch(isFileBeside ? Method::File : Method::StoredSettings);
    store();
    launch(Method::StoredSettings);
    store();
    Engine::StoredSettings::FlushIfChanged();

    std::vector<double> micros;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        store();
        if (isWritten) {
            Engine::StoredSettings::FlushIfChanged();
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(micros);
    const auto at = [&](double share) { return micros[static_cast<std::size_t>(share * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
    application.reset();
}

/// Argument: whether a settings copy stands beside the save file.
void StoreInAFile(benchmark::State& state) {
    const bool isSettingsBeside = state.range(0) != 0;
    const Testing::TempFolder folder;
    std::optional<Engine::Application> application;
    const auto launch = [&](Method method) {
        application.reset();
        application.emplace(Engine::Application::Settings{.dataFolder = folder / "data"});
        Engine::Config::Merge("storage.json", R"({"storagePassPhrase":"a pass phrase"})");
        Engine::Scene::Build([&] { Engine::SceneObject::Create("Save")->Add<SaveManager>()->saveMethod = method; });
    };
    const auto store = [] {
        ++Bench::Progress::level;
        Bench::Progress::cards.assign(40, Bench::Progress::level);
        SaveManager::SaveClass(typeid(Bench::Progress), false);
    };
    RegisterSaveClass<Bench::Progress>();
    launch(isSettingsBeside ? Method::StoredSettings : Method::File);
    store();
    Engine::StoredSettings::FlushIfChanged();
    launch(Method::File);
    store();

    std::vector<double> micros;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        store();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(micros);
    const auto at = [&](double share) { return micros[static_cast<std::size_t>(share * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
    application.reset();
}

BENCHMARK(StoreInAFile)->ArgName("settings_beside")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

BENCHMARK(StoreInTheSettings)
    ->ArgNames({"file_beside", "settings_written"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
