/*
 * Turns the program's arguments into the settings the engine starts with, or into an exit code.
 * The parser writes into local variables as it reads, and `--window` goes through ParseWindowSize.
 * Both outcomes come back in one CommandLine, so exitCode has to be looked at before the settings
 * are used.
 */
#include "app/options.h"

#include "app/start_game.h"
#include "engine/core/reflection.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace Jestrum {

namespace {
constexpr int SmallestSide = 100;
constexpr int LargestSide = 8192;

glm::ivec2 ParseWindowSize(const std::string& text) {
    const std::vector<std::string_view> sides = Engine::SplitText(text, 'x');
    glm::ivec2 size;
    if (sides.size() == 2) {
        // A side that is no number counts as 0, which the range check below turns away.
        size = {Engine::ParseText<int>(sides[0]).value_or(0), Engine::ParseText<int>(sides[1]).value_or(0)};
    }
    // Clamping changes only a size out of range: 800x50 becomes 800x100, differs, and throws.
    if (size != glm::clamp(size, SmallestSide, LargestSide)) {
        throw CLI::ValidationError("--window",
                                   fmt::format("expected WxH, each from {} to {}", SmallestSide, LargestSide));
    }
    return size;
}
} // namespace

CommandLine ParseCommandLine(int argumentCount, const char* const* arguments) {
    using namespace Engine;
    const Path icon = Paths::ProgramFolder() / "content/pictures/ui/window_icon.png";
    Window::Settings window{.title = std::string(GameName), .iconFile = icon.string()};
    Application::Settings settings{.dataFolder = Paths::DefaultDataFolder("jestrum")};

    CLI::App parser("Jestrum: answer questions with meme cards and make the room laugh.", "jestrum");
    parser.failure_message(CLI::FailureMessage::help);
    parser.set_version_flag("--version", fmt::format("{} {}", GameName, GameVersion));
    // Options are bound to the fields themselves, so a default set above stays when its option is
    // not given.
    parser.add_option("--data-dir", settings.dataFolder, "Where progress and settings are kept")->type_name("DIR");
    parser.add_option("--config", settings.configFolder, "Configuration files to merge over the shipped ones")
        ->type_name("DIR");
    bool isDebug = false;
    parser.add_flag("--debug", isDebug, "Let F1 open the debug console");
    const auto setSize = [&window](const std::string& text) { window.size = ParseWindowSize(text); };
    parser.add_option_function<std::string>("--window", setSize, "The window's size in pixels")->type_name("WxH");

    try {
        parser.parse(argumentCount, arguments);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive here as exceptions too; exit prints what belongs to each and
        // gives 0 for them.
        return {.exitCode = parser.exit(error)};
    }
    // Copied only after parsing, since `--window` changes the local `window`.
    settings.window = window;
    return {.settings = settings, .isDebug = isDebug};
}

} // namespace Jestrum
