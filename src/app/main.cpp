/*
 * Turns the command line into an exit status: the parsed options build the application, in which
 * the game then starts and runs.
 */
#include "app/options.h"
#include "app/start_game.h"
#include "engine/core/log.h"
#include "engine/ui/debug_console.h"

#include <cstdlib>

int main(int argumentCount, char** arguments) {
    try {
        Engine::Application::QuitOnSignals();
        const Jestrum::CommandLine commandLine = Jestrum::ParseCommandLine(argumentCount, arguments);
        // Presence counts, not value: a code of 0 also ends here, before any application exists.
        if (commandLine.exitCode) {
            return *commandLine.exitCode;
        }

        if (commandLine.isDebug) {
            Engine::DebugConsole::Allow();
        }
        Jestrum::DeclareDataFiles();
        Engine::Application application(commandLine.settings);
        Jestrum::StartGame();
        application.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the application here.
        Engine::Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
