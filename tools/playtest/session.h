#pragma once

#include "engine/application.h"
#include "engine/core/ref.h"
#include "game/core/flow/game_state.h"

#include <map>
#include <set>

namespace Playtest {

struct Options {
    std::uint64_t seed = 1;
    int levels = 10;
    bool isMonkey = false;
    bool isTracing = false;
    /// Makes no move: the game is only watched, as it shows itself at a launch.
    bool isHandsOff = false;
    /// Moves never made: those whose trace holds one of these texts.
    std::vector<std::string> avoided;
    int drawInterval = 0; ///< In frames; 0 draws none.
    Engine::Path dataFolder;
    std::optional<Engine::Path> configFolder;
    std::optional<Engine::Path> shotsFolder;
    /// Width and height.
    std::pair<int, int> screenSize{540, 960};

    /// How a run that `endAt` names is ended.
    enum class Ending { Quit, Kill };
    /// Ends the run at the first move or moment whose trace ("<scene>: <move>") holds this text, once `endMoves`
    /// moves have been made from it: with 0, before the matching move is made, or in the frame of the matching
    /// moment. With `endFrames`, the run ends that many frames after that point instead, whatever the bot is doing:
    /// in the middle of the game's own doings, to see what the next start finds.
    std::optional<std::string> endAt;
    int endMoves = 0;
    std::optional<int> endFrames;
    Ending endBy = Ending::Quit;
    /// With `endFrames` and a kill: the kill comes inside that frame, once all of its work is done and before what it
    /// stored reaches the disk, as when the system ends the program in the middle of a write.
    bool isEndBeforeTheStore = false;

    /// Keeps a copy of what is on the disk at every move or moment whose trace holds this text, counted on by
    /// `markMoves` and `markFrames` as `endAt` is, without ending the run: the Nth in `marksFolder`/N. The log says
    /// when each is met and kept, so that a journey can count from the last one before a later point.
    std::optional<std::string> markAt;
    int markMoves = 0;
    std::optional<int> markFrames;
    Engine::Path marksFolder;

    /// Makes every move again at each of these frames after it, as an impatient player presses the same button again
    /// while what the first press started plays out; in ascending order.
    std::vector<int> againFrames;
    /// At those frames also presses the home button of a game screen that shows it locked.
    bool isHomeAgain = false;
};

/// Thrown out of a frame when the run is to end there by a quit.
struct Ended {};

/// How often each length of time occurred, to the microsecond; its size does not grow with the run.
class Timings {
public:
    void Add(std::chrono::steady_clock::duration time);
    /// In milliseconds.
    double Percentile(double share) const;

private:
    std::map<std::int64_t, std::int64_t> _counts;
    std::int64_t _total = 0;
};

/// One run of the shipped game at a fixed step, with a finger to touch it and a record of what happened.
class Session : public Engine::Tracked {
public:
    explicit Session(const Options& options);

    Engine::Application& App() { return _application; }

    void Wait(float seconds);
    void Tap(Engine::Vec2 point) { Drag(point, point, 1); }
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames) { Stroke({from, to}, frames); }
    /// One touch through all the points, taking that many frames from each to the next.
    void Stroke(const std::vector<Engine::Vec2>& points, int framesPerLeg);
    /// With a shots folder, saves the screen the first time that it is asked for under this name in this game state.
    void Shoot(std::string_view moment);

    /// The kind of level that is being played, or else the game's state.
    static std::string SceneName();
    int LevelsPlayed() const;
    /// Half the time that counts as a stall has passed without progress.
    bool IsDawdling() const;
    /// The levels have been played and the game is back in its menu, or it has stalled; a run that is to end a number
    /// of frames from now goes on until then.
    bool IsOver() const;
    /// Quits as the window would, prints the report and returns the exit code.
    int Finish();

    /// A move about to be made, or a moment of the game's own (a screen that comes, a level that starts), by its trace:
    /// it may end the run here, by a kill or by throwing `Ended`.
    void Notice(const std::string& trace, bool isMove);

private:
    /// What could pile up over a long run.
    struct Load {
        int objects = 0;
        int tweens = 0;
        int routines = 0;
        int listeners = 0;
        double residentMegabytes = 0.0;
    };

    static Load MeasureLoad();

    void Step();
    void Draw();
    void WatchProgress();
    void StateChanged(Jestrum::GameState oldState, Jestrum::GameState newState);
    void EndHere();
    /// As the frame's work ends, before its store: the end of `isEndBeforeTheStore`.
    void EndBeforeTheStore();
    /// Keeps the copies whose point has come.
    void KeepMarks(bool isMove);
    /// What is still to be shown that the last frame showed, in the log.
    void WatchShown();
    std::string Report() const;

    Options _options;
    Engine::Application _application;
    std::chrono::steady_clock::time_point _startTime = std::chrono::steady_clock::now();
    int _firstLevel = 0;

    std::array<int, 3> _progress{};
    double _lastProgressTime = 0.0;
    double _lastLevelTime = 0.0;
    int _stalls = 0;

    std::map<std::string, int> _games;
    std::map<std::string, int> _states;
    std::set<std::string> _shotsTaken;
    Timings _updateTimes;
    Timings _frameTimes;
    int _maxDrawCalls = 0;
    int _maxTriangles = 0;
    std::optional<Load> _settledLoad;

    /// Come during the last frame, and noticed once it is over.
    std::vector<std::string> _moments;
    /// Once the move or moment at which the run ends has come.
    std::optional<int> _movesToEnd;
    std::optional<std::int64_t> _endFrame;

    /// A mark met and not yet kept: the moves still to be made before it, then its frame.
    struct Mark {
        int number = 0;
        int movesToGo = 0;
        std::optional<std::int64_t> frame;
    };
    std::vector<Mark> _marks;
    int _marksMet = 0;
    std::size_t _cardsUnshown = 0;
};

} // namespace Playtest
