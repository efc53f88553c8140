#pragma once

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace Testing {

/// Runs the real engine at a fixed step on an empty data folder, with a seeded generator and without drawing.
/// A test fails if it logs an error that it does not take with `TakeErrors`.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    enum class Drawing { Off, Offscreen };

    explicit EngineTest(Drawing drawing = Drawing::Off);
    ~EngineTest() override;

    Engine::Application& App() { return *_application; }
    const Engine::Path& DataFolder() const;
    /// Starts the engine anew on the same data folder. Call `App().Quit()` first, or it is as if the process was
    /// killed.
    void RestartEngine();

    void RunFrames(int count);
    void RunSeconds(double seconds);
    /// Runs frames until the condition holds, and says whether it did within the time allowed.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60.0);
    /// The same, but sleeping between frames, for a condition that waits on another thread or a socket.
    [[nodiscard]] bool RunUntilInRealTime(const std::function<bool()>& condition, double maxSeconds = 60.0);

    /// Presses and lifts the finger at a screen point.
    void Tap(Engine::Vec2 point);
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames = 10);

    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors();
    /// Every line logged so far, of any level.
    std::vector<std::string> LogLines();

    /// With offscreen drawing: writes "<name>.png" into the folder "shots" beside the test program.
    /// The environment variable JESTRUM_SHOTS turns that drawing on for every test.
    void SaveScreenshot(const std::string& name);

    /// A component on a new object of its own.
    template <class T, class... Args>
    static Engine::Ref<T> Spawn(Args&&... args) {
        return Engine::SceneObject::Create("Test")->Add<T>(std::forward<Args>(args)...);
    }

private:
    Drawing _drawing;
    TempFolder _folder;
    std::mutex _logLock;
    std::vector<std::string> _errors;
    std::vector<std::string> _lines;
    std::optional<Engine::Application> _application;
};

} // namespace Testing
