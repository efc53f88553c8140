#include "engine/platform/stored_settings.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Steps = std::vector<std::string>;

/// Notes each write of the stored settings, and refuses them while asked to.
struct SettingsDisk : FileDriver {
    explicit SettingsDisk(Steps& steps) : steps(steps) {}

    void Write(const Path& file, std::string_view bytes) override {
        if (file.filename().string().starts_with(".settings.json")) {
            steps.push_back(isRefusing ? "refused settings" : "settings");
            if (isRefusing) {
                throw FileError("The disk is full");
            }
        }
        FileDriver::Write(file, bytes);
    }

    Steps& steps;
    bool isRefusing = false;
};

class Store : public Testing::EngineTest {};

/// Every store (a frame's end, a focus loss, a pause, the quit) writes the settings first, then sends what waited for
/// that write once the disk holds it, and then raises OnStored to every listener, also when the write failed and when a
/// listener before them failed.
TEST_F(Store, WritesTheSettingsThenSendsWhatWaitedForThemThenTellsEveryListener) {
    Steps steps;
    const auto disk = std::make_shared<SettingsDisk>(steps);
    FileSystem::SetDriver(disk);
    const Ref<Component> listener = Spawn<Component>();
    Application::OnStored.Subscribe(listener, [&] {
        steps.emplace_back("failing listener");
        throw FileError("The folder cannot be read");
    });
    Application::OnStored.Subscribe(listener, [&] { steps.emplace_back("listener"); });

    struct Row {
        std::string name;
        bool isRefusing;
        std::function<void()> store;
        Steps expected;
    };
    int reports = 0;
    const Row rows[] = {
        {"a frame", false, [&] { RunFrames(1); }, {"settings", "report 1", "failing listener", "listener"}},
        {"a frame whose write fails",
         true,
         [&] { RunFrames(1); },
         {"refused settings", "failing listener", "listener"}},
        {"a focus loss",
         false,
         [&] { App().SetFocused(false); },
         {"settings", "report 2", "report 3", "failing listener", "listener"}},
        {"a pause whose write fails",
         true,
         [&] { App().SetPaused(true); },
         {"refused settings", "failing listener", "listener"}},
        {"the quit",
         false,
         [&] { App().Quit(); },
         {"settings", "report 4", "report 5", "failing listener", "listener"}},
        {"a store asked for at once",
         false,
         [] { EXPECT_TRUE(Application::Store()); },
         {"settings", "report 6", "failing listener", "listener"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        steps.clear();
        disk->isRefusing = row.isRefusing;
        StoredSettings::SetInt("count", ++reports);
        Application::SendOnceStored([&steps, report = reports] { steps.push_back(fmt::format("report {}", report)); });
        row.store();
        EXPECT_THAT(steps, ElementsAreArray(row.expected));
        Steps errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.back(), HasSubstr("The folder cannot be read"));
    }
    FileSystem::SetDriver(nullptr);
}

} // namespace
} // namespace Engine
