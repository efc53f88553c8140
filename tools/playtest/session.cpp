#include "session.h"

#include "app/start_game.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/desktop.h"
#include "engine/platform/http.h"
#include "engine/platform/json.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/minigames/card_trade/card_trade_gameplay_controller.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/ui_manager.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace Playtest {

using namespace Engine;
using namespace Jestrum;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr auto FrameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
constexpr double StallSeconds = 120.0;
/// A game that goes round in circles changes its state all the time; this catches it all the same.
constexpr double LongestLevelSeconds = 1800.0;
/// By this level everything that is made on first use has been made.
constexpr int SettledLevel = 20;

Application::Settings SettingsFor(const Options& options) {
    DeclareDataFiles();
    Application::Settings settings{.dataFolder = options.dataFolder, .configFolder = options.configFolder};
    if (options.drawInterval > 0 || options.shotsFolder) {
        settings.window = Window::Settings{.size = glm::ivec2(options.screenSize.first, options.screenSize.second),
                                           .isOffscreen = true};
    }
    return settings;
}

/// Each seed plays on a day of its own, so that a higher seed on the same save finds the wheel due.
Calendar::TimePoint DayOf(std::uint64_t seed) {
    constexpr std::uint64_t DaysInCycle = 3650;
    return Calendar::FromLocal({.year = 2026, .day = 1 + static_cast<int>(seed % DaysInCycle), .hour = 9});
}

GameState State() {
    return GameManager::Instance()->CurrentGameState();
}

/// Without the time that the game spent paused.
double SecondsPlayed() {
    return Time::FrameCount() * FrameSeconds;
}

/// Changes as one of the two long games moves on.
int StageOfLevel() {
    const Ref<BaseMiniGameplayController> level = GameManager::Instance()->gameplayController->ActiveGameplay();
    if (const auto cardGame = level.As<MemeCardGame::MemeCardGameplayController>()) {
        return cardGame->cardController->CurrentRound();
    }
    const auto trade = level.As<CardTradeMiniGame::CardTradeGameplayController>();
    return trade ? RoundToInt(trade->tradeHandler->CurrentValue()) : 0;
}

} // namespace

void Timings::Add(Clock::duration time) {
    ++_counts[std::chrono::ceil<std::chrono::microseconds>(time).count()];
    ++_total;
}

double Timings::Percentile(double share) const {
    std::int64_t seen = 0;
    for (const auto& [microseconds, count] : _counts) {
        seen += count;
        if (static_cast<double>(seen) >= share * static_cast<double>(_total)) {
            return static_cast<double>(microseconds) / std::milli::den;
        }
    }
    return 0.0;
}

Session::Session(const Options& options) : _options(options), _application(SettingsFor(options)) {
    Screen::SetSize({options.screenSize.first, options.screenSize.second});
    Random::Seed(options.seed);
    Calendar::Simulate(DayOf(options.seed));
    Desktop::SetBrowser([](const std::string&) { return true; });
    StartGame();

    _firstLevel = GlobalSaveData::Level();
    GameManager::Instance()->OnGameStateChanged.Subscribe(this, &Session::StateChanged);
    CoreEventSystem::OnMiniGameStarted.Subscribe(this, [this](BaseMiniGameplayController&) {
        ++_games[EnumName(GlobalSaveData::LastGameType)];
        _moments.push_back(fmt::format("{}: level {} starts", SceneName(), GlobalSaveData::Level()));
    });
    // The next room's notice, as it comes up, before its button is there to press.
    UIEventSystem::OnShowNewEnvironmentUI.Subscribe(this, [this](const std::function<void()>&) {
        _moments.push_back(fmt::format("{}: NewRoom/Title", SceneName()));
    });
    // Where the result panel's arrow stopped for an ad's claim, so that a journey can count what the claim must pay.
    if (const auto panel = Scene::FindFirst<UI::UIManager>(true)->finishSuccessPanel) {
        panel->OnStoppedOnMultiplier.Subscribe(
            this, [](float multiplier) { Log::Info("The arrow stops at x{:g}.", multiplier); });
    }
    // What is still to be shown as it is shown: the coins' flight, and the cards whose panel has been seen.
    if (options.isTracing) {
        MoneyController::OnMoneyAdded.Subscribe(this, [](int coins) { Log::Info("Shown {} coins.", coins); });
    }
    _cardsUnshown = GlobalSaveData::Unshown.cards.size();
    // The first screen of the run, whatever it shows.
    _moments.push_back(fmt::format("{}: launched", SceneName()));
    if (options.isEndBeforeTheStore && options.endBy == Options::Ending::Kill) {
        // Heard after the save manager, which hands the frame's stores to the settings as the frame ends.
        Application::OnFrameEnd.Subscribe(this, &Session::EndBeforeTheStore);
    }
}

void Session::EndBeforeTheStore() {
    if (_endFrame && Time::FrameCount() >= *_endFrame) {
        EndHere();
    }
}

std::string Session::SceneName() {
    return State() == GameState::MainGameplay ? EnumName(GlobalSaveData::LastGameType) : EnumName(State());
}

int Session::LevelsPlayed() const {
    return GlobalSaveData::Level() - _firstLevel;
}

bool Session::IsOver() const {
    return _stalls > 0 || (!_endFrame && LevelsPlayed() >= _options.levels && State() == GameState::Menu);
}

void Session::StateChanged(GameState oldState, GameState newState) {
    ++_states[EnumName(newState)];
    _lastProgressTime = SecondsPlayed();
    _moments.push_back(fmt::format("{}: comes", SceneName()));
    if (oldState == GameState::Loading) {
        // What the launch shows first: a gain still to be shown, or the menu.
        _moments.push_back(fmt::format("{}: shown at launch", SceneName()));
    }
}

void Session::Notice(const std::string& trace, bool isMove) {
    if (_options.isTracing) {
        Log::Info("{:.2f} s, {}", Time::RealNow(), trace);
    }
    // The end is reached before the move that is `endMoves` on from the match, or at the matching moment itself when
    // that is 0; `endFrames` then counts from there.
    const auto reached = [this] {
        _movesToEnd = -1;
        if (_options.endFrames) {
            _endFrame = Time::FrameCount() + *_options.endFrames;
        } else {
            EndHere();
        }
    };
    if (_options.markAt && trace.find(*_options.markAt) != std::string::npos) {
        Log::Info("Mark {} met.", ++_marksMet);
        _marks.push_back({.number = _marksMet, .movesToGo = _options.markMoves});
        if (!isMove && _options.markMoves == 0) {
            _marks.back().movesToGo = -1;
            _marks.back().frame = Time::FrameCount() + _options.markFrames.value_or(0);
        }
    }
    KeepMarks(isMove);
    if (!_movesToEnd && !_endFrame && _options.endAt && trace.find(*_options.endAt) != std::string::npos) {
        Log::Info("The end's text is met.");
        _movesToEnd = _options.endMoves;
        if (!isMove && _options.endMoves == 0) {
            reached();
        }
    }
    if (isMove && _movesToEnd && *_movesToEnd >= 0 && (*_movesToEnd)-- == 0) {
        reached();
    }
    if (_endFrame && Time::FrameCount() >= *_endFrame) {
        EndHere();
    }
}

void Session::KeepMarks(bool isMove) {
    for (Mark& mark : _marks) {
        if (isMove && mark.movesToGo >= 0 && mark.movesToGo-- == 0) {
            mark.frame = Time::FrameCount() + _options.markFrames.value_or(0);
        }
    }
    // Between frames the disk holds all that the frames before have stored.
    std::erase_if(_marks, [this](const Mark& mark) {
        if (!mark.frame || Time::FrameCount() < *mark.frame) {
            return false;
        }
        const Path copy = _options.marksFolder / std::to_string(mark.number);
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy(_options.dataFolder, copy, std::filesystem::copy_options::recursive);
        Log::Info("Mark {} kept.", mark.number);
        Shoot(fmt::format("mark {}", mark.number));
        return true;
    });
}

void Session::WatchShown() {
    const std::size_t unshown = GlobalSaveData::Unshown.cards.size();
    if (unshown < _cardsUnshown && _options.isTracing) {
        Log::Info("Shown {} cards.", _cardsUnshown - unshown);
    }
    _cardsUnshown = unshown;
}

void Session::EndHere() {
    // What the player saw as the game ended.
    Shoot("ended");
    if (_options.endFrames) {
        Log::Info("Ended {} frames after {} moves from {}.", *_options.endFrames, _options.endMoves, *_options.endAt);
    } else {
        Log::Info("Ended {} moves from {}.", _options.endMoves, *_options.endAt);
    }
    if (_options.endBy == Options::Ending::Kill) {
        // Nothing of the game hears it, as when the system ends a program.
        std::fflush(nullptr);
        kill(getpid(), SIGKILL);
    }
    throw Ended{};
}

bool Session::IsDawdling() const {
    return SecondsPlayed() - _lastProgressTime > StallSeconds / 2.0;
}

void Session::Step() {
    const Clock::time_point start = Clock::now();
    _application.Step(FrameSeconds, false);
    _updateTimes.Add(Clock::now() - start);
    if (_options.drawInterval > 0 && Time::FrameCount() % _options.drawInterval == 0) {
        Draw();
        _frameTimes.Add(Clock::now() - start);
    }
    // While a request is out, a frame lasts as long as it says: the network and its time-outs keep real time, and
    // frames at full speed would have the game wait minutes for an answer or a time-out that is due in seconds.
    if (Http::PendingCount() > 0) {
        std::this_thread::sleep_until(start + FrameTime);
    }
    WatchProgress();
    WatchShown();
    for (const std::string& moment : std::exchange(_moments, {})) {
        Notice(moment, false);
    }
    KeepMarks(false);
    if (_endFrame && Time::FrameCount() >= *_endFrame) {
        EndHere();
    }
}

void Session::Draw() {
    Renderer::DrawFrame();
    Renderer::WaitForDevice();
    _maxDrawCalls = std::max(_maxDrawCalls, Renderer::LastFrame().drawCalls);
    _maxTriangles = std::max(_maxTriangles, Renderer::LastFrame().triangles);
}

void Session::WatchProgress() {
    const double now = SecondsPlayed();
    const std::array progress{LevelsPlayed(), GlobalSaveData::moneyAmount, StageOfLevel()};
    _lastLevelTime = progress.front() != _progress.front() ? now : _lastLevelTime;
    _lastProgressTime = std::exchange(_progress, progress) != progress ? now : _lastProgressTime;

    if (_stalls == 0 && (now - _lastProgressTime > StallSeconds || now - _lastLevelTime > LongestLevelSeconds)) {
        ++_stalls;
        Log::Warning("Stalled in {} at level {} ({}).", EnumName(State()), GlobalSaveData::Level(),
                     EnumName(GlobalSaveData::LastGameType));
        Shoot("stall");
    }
    if (!_settledLoad && LevelsPlayed() >= SettledLevel && State() == GameState::Menu) {
        _settledLoad = MeasureLoad();
    }
}

void Session::Wait(float seconds) {
    for (auto frames = std::lround(seconds / FrameSeconds); frames > 0; --frames) {
        Step();
    }
}

void Session::Stroke(const std::vector<Vec2>& points, int framesPerLeg) {
    Input::Press(points.front());
    Step();
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        for (int frame = 1; frame <= framesPerLeg; ++frame) {
            Input::Move(
                Lerp(points[leg - 1], points[leg], static_cast<float>(frame) / static_cast<float>(framesPerLeg)));
            Step();
        }
    }
    Input::Release();
    Step();
}

void Session::Shoot(std::string_view moment) {
    if (!_options.shotsFolder) {
        return;
    }
    std::string name = fmt::format("{}_{}", SceneName(), moment);
    std::ranges::replace_if(
        name, [](unsigned char letter) { return std::isalnum(letter) == 0; }, '_');

    if (_shotsTaken.insert(name).second) {
        Draw();
        FileSystem::CreateFolder(*_options.shotsFolder);
        Renderer::TakeScreenshot().SavePng(*_options.shotsFolder /
                                           fmt::format("{:03}_{}.png", _shotsTaken.size(), name));
    }
}

Session::Load Session::MeasureLoad() {
    constexpr double BytesPerMegabyte = 1024.0 * 1024.0;
    double pages = 0.0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return {Scene::ObjectCount(), Tweens::Count(), Routines::Count(), Event<>::TotalCount(),
            std::round(pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / BytesPerMegabyte * 10.0) / 10.0};
}

std::string Session::Report() const {
    const Load last = MeasureLoad();
    const Load settled = _settledLoad.value_or(last);
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - _startTime).count();

    Json report{{"levels", LevelsPlayed()},
                {"first_level", _firstLevel},
                {"frames", Time::FrameCount()},
                {"errors", Log::ErrorCount()},
                {"stalls", _stalls},
                {"games", _games},
                {"states", _states},
                {"update_ms_p50", _updateTimes.Percentile(0.5)},
                {"update_ms_p99", _updateTimes.Percentile(0.99)},
                {"speedup", std::round(SecondsPlayed() / wallSeconds * 10.0) / 10.0},
                {"live_objects", {settled.objects, last.objects}},
                {"live_tweens", {settled.tweens, last.tweens}},
                {"live_routines", {settled.routines, last.routines}},
                {"live_listeners", {settled.listeners, last.listeners}},
                {"rss_mb", {settled.residentMegabytes, last.residentMegabytes}}};
    if (Renderer::IsDrawing()) {
        report["max_draw_calls"] = _maxDrawCalls;
        report["max_triangles"] = _maxTriangles;
    }
    if (_options.drawInterval > 0) {
        report["frame_ms_p50"] = _frameTimes.Percentile(0.5);
    }
    return report.dump();
}

int Session::Finish() {
    _application.Quit();
    fmt::print("{}\n", Report());
    return Log::ErrorCount() == 0 && _stalls == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace Playtest
