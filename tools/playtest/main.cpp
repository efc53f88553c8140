// Plays the shipped game by touches, as fast as it can but in real time while it waits on the network, and reports on
// the run in one line of JSON.

#include "engine/core/log.h"
#include "moves.h"
#include "session.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include <unistd.h>

namespace Playtest {
namespace {

/// Weighed against the moves on offer, so that the bot sometimes lingers long enough for a delayed button to appear.
constexpr float Patience = 4.0F;
// Idle seconds after which PlayOn stops asking for shots of a screen where the bot only waits.
constexpr float LongestShotWait = 17.0F;
// Monkey runs only: the share of moves that are made twice with nothing in between.
constexpr float DoubleTapChance = 0.3F;

/// The same move at each of the frames after it that the options name, and the locked home button with it.
void MakeAgain(Session& session, const Options& options, const Move& move) {
    // Frames already waited since the move. The options count from the move, not from the last
    // repeat, so 5 and 20 give waits of 5 and then 15 frames. This needs the list in rising order,
    // which main sees to.
    int framesWaited = 0;
    for (const int frames : options.againFrames) {
        // Session::Wait takes seconds and rounds them back to whole frames: 15 / 60 is 0.25 s, or
        // 15 steps. A number given twice waits for no frame the second time.
        session.Wait(static_cast<float>(frames - framesWaited) / 60.0F);
        framesWaited = frames;
        if (options.isTracing) {
            Engine::Log::Info("{} again after {} frames", move.name, frames);
        }
        // Passed as a moment, so a repeat does not use up --end-moves or --mark-moves. The trace
        // leaves out the move's name, so a text that names the move is not met again here.
        session.Notice(fmt::format("{}: again", Session::SceneName()), false);
        session.Shoot(fmt::format("{} again {}", move.name, frames));
        move.make(session);
        if (options.isHomeAgain) {
            PressLockedHome(session);
        }
    }
}

// Each turn waits a little, lists what the screen offers, draws one entry and makes it. Waiting
// and making both step the game, and either can leave through Ended, which Play catches.
int PlayOn(Session& session, const Options& options) {
    // The bot has a generator of its own, so that its choices do not shift the game's.
    Engine::RandomGenerator random(~options.seed);
    float secondsIdle = 0.0F;

    // Asked only between turns, so a move and its repeats are finished before the level count can
    // end the run.
    while (!session.IsOver()) {
        // At least 6 frames go by each turn, so the game moves on even when there is nothing to
        // do.
        const float pause = random.Range(0.1F, 0.6F);
        session.Wait(pause);

        // Built anew after the wait, because the entries hold screen points that are right only
        // for the scene as it stands now.
        Moves moves(random, session.IsDawdling());
        // The entry without a function means "wait". It also makes sure that Choose has something
        // to draw. Against a single move of weight 1 it wins 4 times in 5; against a way on raised
        // to 100, about 4 times in 104.
        moves.Add({}, Patience, {});
        if (!options.isHandsOff) {
            AddControlMoves(moves);
            AddRoomMoves(moves);
            AddLevelMoves(moves);
        }
        if (options.isMonkey && !options.isHandsOff) {
            AddMonkeyMoves(moves);
        }
        // Comes after all the moves are listed, and spares the waiting entry, so the list is never
        // empty.
        moves.Drop(Session::SceneName(), options.avoided);

        // Refers into the list inside `moves`, so nothing may be added to it for the rest of the
        // turn.
        const Move& move = moves.Choose();
        if (!move.make) {
            secondsIdle += pause;
            // The label rounds to even seconds: 1.6 to 3.4 give "after 2s", 3.5 gives "after 4s",
            // and the last is "after 16s". Shoot keeps one picture for each name, so each step is
            // taken once per scene.
            if (secondsIdle > 1.5F && secondsIdle < LongestShotWait) {
                session.Shoot(fmt::format("after {}s", 2 * static_cast<int>((secondsIdle + 0.5F) / 2.0F)));
            }
            continue;
        }
        secondsIdle = 0.0F;
        // Comes before the move is made, because Notice may end the run here: with --end-moves 0
        // the matching move is never made. The shot after it shows the screen that the move acts
        // on.
        session.Notice(fmt::format("{}: {}", Session::SceneName(), move.name), true);
        session.Shoot(move.name);
        move.make(session);
        if (options.isMonkey && random.Range(0.0F, 1.0F) < DoubleTapChance) {
            // The same function with the same points, whatever the first touch has changed. It has
            // no Notice of its own, so both count as one move.
            move.make(session);
        }
        MakeAgain(session, options, move);
    }
    return session.Finish();
}

int Play(const Options& options) {
    Session session(options);
    // The session is made outside the try block, so it is still there after Ended has unwound the
    // loop, and the report is printed for a run cut short too.
    try {
        return PlayOn(session, options);
    } catch (const Ended&) {
        // The run ended in the middle of a move or a wait, as a quit can come at any frame.
        return session.Finish();
    }
}

} // namespace
} // namespace Playtest

int main(int argumentCount, char** arguments) {
    Playtest::Options options;
    CLI::App parser("Plays Jestrum with a bot that acts only by touches.", "playtest");
    parser.failure_message(CLI::FailureMessage::help);
    parser.add_option("--seed", options.seed,
                      "The same seed gives the same run; seed N plays N days after 1 January 2026");
    parser.add_option("--levels", options.levels, "How many more levels to play")->check(CLI::NonNegativeNumber);
    parser.add_flag("--monkey", options.isMonkey,
                    "Mix in stray touches, double taps, home presses, pauses and spells offline");
    parser.add_option("--data-dir", options.dataFolder,
                      "The save to go on from; by default a fresh one that is thrown away");
    parser.add_option("--config", options.configFolder, "Configuration files to merge over the shipped ones");
    parser.add_option("--shots", options.shotsFolder,
                      "Write a PNG of each screen and phase into this folder, and of each kept copy and the end");
    parser.add_flag("--trace", options.isTracing,
                    "Log each move and moment, and the gains still to be shown as they are shown");
    parser.add_flag("--hands-off", options.isHandsOff, "Make no move: watch what the game shows by itself");
    parser.add_option("--avoid", options.avoided,
                      "Never make a move whose trace holds this text, as a player who always turns it down");
    parser.add_flag("--draw{1}", options.drawInterval, "Draw every frame; with --draw=N, every Nth");
    parser.add_option("--window", options.screenSize, "The screen's size in pixels")->delimiter('x')->type_name("WxH");
    parser.add_option("--end-at", options.endAt,
                      "End the run at the first move whose trace holds this text, once --end-moves have been made "
                      "from it");
    parser
        .add_option("--end-moves", options.endMoves,
                    "Moves made from --end-at's before the end; 0 ends before its move, or at its moment")
        ->check(CLI::NonNegativeNumber);
    parser
        .add_option("--end-frames", options.endFrames,
                    "End this many frames after --end-moves from --end-at's move or moment, whatever the bot is doing")
        ->check(CLI::NonNegativeNumber);
    // Turns the word into the enum value and refuses any other word while parsing.
    parser.add_option("--end-by", options.endBy, "How the run ends at --end-at: quit, as the window does, or kill")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Playtest::Options::Ending>{
            {"quit", Playtest::Options::Ending::Quit}, {"kill", Playtest::Options::Ending::Kill}}));
    parser.add_flag(
        "--end-before-store", options.isEndBeforeTheStore,
        "With --end-frames and --end-by kill: end inside that frame, before what it stored reaches the disk");
    parser.add_option("--mark-at", options.markAt,
                      "Keep a copy of the data folder at every move or moment whose trace holds this text, once "
                      "--mark-moves and --mark-frames have passed from it, as --end-at counts them, and go on");
    parser.add_option("--mark-moves", options.markMoves, "Moves made from --mark-at's before each copy")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--mark-frames", options.markFrames, "Frames after --mark-moves before each copy")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--marks-dir", options.marksFolder, "Where the copies go, the Nth met in N")->needs("--mark-at");
    parser
        .add_option("--again", options.againFrames,
                    "Make every move again this many frames after it; may be given more than once")
        ->check(CLI::PositiveNumber);
    parser
        .add_flag("--home-again", options.isHomeAgain,
                  "With --again: press the home button too where a game screen shows it locked")
        ->needs("--again");
    // Leaves main by itself on --help or a bad argument, before a folder is chosen. The sort that
    // follows is for MakeAgain: 20 before 5 would make its second wait negative, and so no wait at
    // all.
    CLI11_PARSE(parser, argumentCount, arguments)
    std::ranges::sort(options.againFrames);

    // Remembered now, because the path is filled in below and no longer tells whose folder it is.
    const bool isThrowAway = options.dataFolder.empty();
    if (isThrowAway) {
        // The process number keeps runs at the same time out of each other's saves.
        options.dataFolder = std::filesystem::temp_directory_path() / fmt::format("jestrum-playtest-{}", getpid());
    }

    // Stands unless Play returns a code of its own.
    int exitCode = EXIT_FAILURE;
    Engine::RunLogged([&] { exitCode = Playtest::Play(options); });
    if (isThrowAway) {
        // With an error code remove_all does not throw, so a failed clean-up leaves the run's
        // result alone. A run that ends by kill does not get here, and its folder stays.
        std::error_code ignored;
        std::filesystem::remove_all(options.dataFolder, ignored);
    }
    return exitCode;
}
