/*
 * Gives a test an engine of its own and drives it frame by frame. The constructor captures the log
 * and resets shared state before the engine starts, and the destructor fails the test if logged
 * errors were not taken. Time in the engine moves by `FrameSeconds` per step, and only
 * `RunUntilInRealTime` also watches the real clock.
 */
#include "support/engine_test.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/render/renderer.h"

#include <thread>

namespace Testing {

using namespace Engine;

EngineTest::EngineTest(Drawing drawing) : _drawing(drawing) {
    // The sink holds `this`, so it must be removed before the fixture goes. The lock lets other
    // threads log while a test reads the lines.
    Log::SetSink([this](Log::Level level, std::string_view line) {
        const std::lock_guard lock(_logLock);
        _lines.emplace_back(line);
        if (level == Log::Level::Error) {
            _errors.emplace_back(line);
        }
    });
    Random::Seed(1);
    // The facts of the machine, the picture's size and its shadows as a new process has them, whatever an earlier test
    // made of them.
    static const DeviceInfo machine = DeviceInfo::Current();
    static const Vec2 screenSize = Screen::Size();
    DeviceInfo::Current() = machine;
    Screen::SetSize(screenSize);
    Renderer::SetShadowsEnabled(true);
    RestartEngine();
}

EngineTest::~EngineTest() {
    // The engine ends while the sink is still in place, so errors logged during shutdown count
    // too.
    _application.reset();
    Log::SetSink({});
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty()) << "Errors were logged that the test did not expect.";
}

const Path& EngineTest::DataFolder() const {
    return Paths::Data();
}

void EngineTest::RestartEngine() {
    Application::Settings settings{.dataFolder = _folder / "data"};
    if (_drawing == Drawing::Offscreen || std::getenv("JESTRUM_SHOTS") != nullptr) {
        settings.window = Window::Settings{.isOffscreen = true};
    }
    // The old engine is gone before the new one starts on the same data folder.
    _application.reset();
    _application.emplace(settings);
}

void EngineTest::RunFrames(int count) {
    // Only screenshots are drawn; a software renderer would make every frame slow.
    for (int frame = 0; frame < count; ++frame) {
        _application->Step(FrameSeconds, false);
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounds because a quotient can fall just short: 0.3 / 0.1 gives 2.9999999999999996, which a
    // plain cast would turn into 2.
    RunFrames(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is tested before the first frame, so one that already holds costs no frame,
    // and again after the last.
    for (double waited = 0.0; !condition(); waited += FrameSeconds) {
        if (waited > maxSeconds) {
            return false;
        }
        RunFrames(1);
    }
    return true;
}

bool EngineTest::RunUntilInRealTime(const std::function<bool()>& condition, double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        RunFrames(1);
        // Gives work on other threads real time to finish, which simulated frames alone would not.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EngineTest::Tap(Vec2 point) {
    Drag(point, point, 1);
}

void EngineTest::Drag(Vec2 from, Vec2 to, int frames) {
    Input::Press(from);
    RunFrames(1);
    for (int frame = 1; frame <= frames; ++frame) {
        // The last step has a factor of 1 and so lands on `to`; with four frames the factors are
        // 0.25, 0.5, 0.75 and 1. Press and release take one more frame each.
        Input::Move(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        RunFrames(1);
    }
    Input::Release();
    RunFrames(1);
}

std::vector<std::string> EngineTest::TakeErrors() {
    const std::lock_guard lock(_logLock);
    // Taking the errors also clears them, so a test that expects some must call this before it
    // ends.
    return std::exchange(_errors, {});
}

std::vector<std::string> EngineTest::LogLines() {
    const std::lock_guard lock(_logLock);
    return _lines;
}

void EngineTest::SaveScreenshot(const std::string& name) {
    if (!Renderer::IsDrawing()) {
        return;
    }
    const Path folder = Paths::ProgramFolder() / "shots";
    FileSystem::CreateFolder(folder);
    Renderer::TakeScreenshot().SavePng(folder / (name + ".png"));
}

} // namespace Testing
