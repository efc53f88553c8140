#pragma once

#include "game/core/flow/game_manager.h"
#include "support/engine_test.h"

namespace Jestrum {
class BaseMiniGameplayController;
}

namespace Testing {

/// Runs the shipped game on dummy ads and no remote file. Before `Launch`, a test may set saved and remote values.
class GameTest : public EngineTest {
protected:
    /// Starts from the saved and remote values that a new process has, whatever an earlier test left.
    explicit GameTest(Drawing drawing = Drawing::Off);

    /// Starts the game and runs through the loading screen: to the menu, or to the wheel when that is due.
    void Launch();
    /// The same on the data folder as it stands. Call `App().Quit()` first, or it is as if the process was killed.
    void Relaunch();

    /// For the next launch: a player at this level who has seen the tutorials and spun today's wheel, and a level order
    /// that holds only `levelId`.
    static void StartAt(int level, int levelId = 1);
    /// For the next launch, over the shipped switches: `SetSwitches(R"({"IsMainGameTrade": true})")`.
    static void SetSwitches(std::string_view json);
    /// For the next launch: no outside service is installed, so every ad ends at once, with its reward.
    static void UseDummyServices();

    static Jestrum::GameManager& Game() { return *Jestrum::GameManager::Instance(); }
    static Jestrum::GameState State() { return Game().CurrentGameState(); }
    /// The controller of the level on the table.
    static Engine::Ref<Jestrum::BaseMiniGameplayController> ActiveLevel();
    /// The scene's first component of the type, switched on or not.
    template <class T>
    static Engine::Ref<T> Find() {
        return Engine::Scene::FindFirst<T>(true);
    }

    [[nodiscard]] bool RunUntilState(Jestrum::GameState state, double maxSeconds = 60.0);
    /// Does what the play button does, and runs until the level has started.
    void StartLevel();

    /// Where an object of a canvas or of the 3-D scene appears.
    static Engine::Vec2 ScreenPointOf(const Engine::SceneObject& object);
    /// A player taps what a frame has shown: one is drawn first.
    void TapOn(const Engine::SceneObject& object) {
        RunFrames(1);
        Tap(ScreenPointOf(object));
    }
    void TapOn(const Engine::Component& component) { TapOn(*component.Object()); }
};

} // namespace Testing
