#pragma once

#include <string_view>
#include <vector>

/// Remote values that hold a list of whole numbers, such as the level order, the pack meter's steps and the memory
/// game's doubles, are written as comma-separated text. This reads them all the same way.
namespace Jestrum {

/// The whole numbers of a comma-separated remote value, in order. Pieces that are anything else are skipped.
std::vector<int> ParseNumberList(std::string_view text);

} // namespace Jestrum
