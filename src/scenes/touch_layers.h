#pragma once

namespace Jestrum::Scenes {

/// The layers that rays through a touch tell apart.
namespace TouchLayer {
inline constexpr int Card = 10;
inline constexpr int Button = 11;
inline constexpr int Table = 12;
inline constexpr int Book = 13;
} // namespace TouchLayer

} // namespace Jestrum::Scenes
