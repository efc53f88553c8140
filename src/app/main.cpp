#include "app/options.h"
#include "app/start_game.h"
#include "engine/core/log.h"

#include <cstdlib>

int main(int argumentCount, char** arguments) {
    try {
        Engine::Application::QuitOnSignals();
        const Jestrum::CommandLine commandLine = Jestrum::ParseCommandLine(argumentCount, arguments);
        if (commandLine.exitCode) {
            return *commandLine.exitCode;
        }

        Engine::Application application(commandLine.settings);
        Jestrum::StartGame();
        application.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
