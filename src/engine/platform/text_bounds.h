#pragma once

#include "engine/platform/guarded_file.h"

#include <cstddef>

namespace Engine {

/// How deep and how long a text that comes in may be, for every reader of stored, received or configured text: far
/// beyond anything the program writes or is sent, and short of what copying, printing and destroying a document can
/// take.
inline constexpr int MostJsonDepth = 100;
inline constexpr std::size_t MostJsonBytes = GuardedFile::LargestFile;

} // namespace Engine
