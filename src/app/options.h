#pragma once

#include "engine/application.h"

#include <optional>

namespace Jestrum {

/// The engine's settings for the game's command line, or the exit code when there is nothing to run: the help or the
/// version has been printed, or the usage after a wrong option.
struct CommandLine {
    std::optional<int> exitCode;
    Engine::Application::Settings settings;
    /// `--debug`: F1 opens the debug console.
    bool isDebug = false;
};

CommandLine ParseCommandLine(int argumentCount, const char* const* arguments);

} // namespace Jestrum
