#pragma once

#include "engine/platform/guarded_file.h"

#include <cstddef>
#include <string_view>

namespace Engine {

/// How deep and how long a text that comes in may be, for every reader of stored, received or configured text: far
/// beyond anything the program writes or is sent, and short of what copying, printing and destroying a document can
/// take.
inline constexpr int MostJsonDepth = 100;
inline constexpr std::size_t MostJsonBytes = GuardedFile::LargestFile;

/// The mark an editor may leave at the start of a text file; a reader of a whole stored text passes over it.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace Engine
