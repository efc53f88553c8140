#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tovarin::Utility::GenericUtilities {

/// The lines of a text that are not empty, whichever line ends it uses.
std::vector<std::string> NonEmptyLines(std::string_view text);

/// Invents playful names for computer players from a table of plain ASCII names.
class BotManager {
public:
    static constexpr std::string_view BotNameDatabaseFileName = "BotNameDatabase";

    /// Reads the table; call it before the first scene.
    static void Load();
    /// Raises an error without a table.
    static std::string GetRandomBotName();
    static std::string Reverse(std::string_view s) { return {s.rbegin(), s.rend()}; }

private:
    static inline std::vector<std::string> _botNames;
};

} // namespace Tovarin::Utility::GenericUtilities
