#pragma once

#include <string_view>

namespace Jestrum {

inline constexpr std::string_view GameName = "Jestrum";
extern const std::string_view GameVersion;

/// Names, one by one, the files and folders that the game keeps in its data folder (see Engine::Paths::KeepInData), so
/// that nothing else there is ever changed; before the folder is claimed.
void DeclareDataFiles();

/// Registers what the game consists of and loads its scene into the running engine. The game, the playtest and the
/// tests all start this way. Throws when a configuration or content file is malformed.
void StartGame();

} // namespace Jestrum
