#pragma once

#include <string_view>

namespace Jestrum {

inline constexpr std::string_view GameName = "Jestrum";
extern const std::string_view GameVersion;

/// Names what the game keeps in its data folder (see Engine::Paths::KeepInData); before the folder is claimed.
void DeclareDataFiles();

/// Registers what the game consists of and loads its scene into the running engine. The game, the playtest and the
/// tests all start this way. Throws when a configuration or content file is malformed.
void StartGame();

} // namespace Jestrum
