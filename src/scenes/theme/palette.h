#pragma once

#include "engine/core/math.h"

namespace Theme {

namespace Palette {

inline constexpr Engine::Color White = Engine::Color::White();
inline constexpr Engine::Color Ink = Engine::Color::Hex(0x2B2140);
inline constexpr Engine::Color SoftInk = Engine::Color::Hex(0x7A6A8F);
inline constexpr Engine::Color Paper = Engine::Color::Hex(0xFFF6E5);
inline constexpr Engine::Color Violet = Engine::Color::Hex(0x6C4BF4);
inline constexpr Engine::Color Sky = Engine::Color::Hex(0x35B6FF);
inline constexpr Engine::Color Go = Engine::Color::Hex(0x4CD964);
inline constexpr Engine::Color Gold = Engine::Color::Hex(0xFFC531);
inline constexpr Engine::Color Fail = Engine::Color::Hex(0xFF5A5F);

inline constexpr Engine::Color Common = Engine::Color::Hex(0x5BC0EB);
inline constexpr Engine::Color Rare = Engine::Color::Hex(0xFF8C42);
inline constexpr Engine::Color Epic = Engine::Color::Hex(0xB14BF4);
inline constexpr Engine::Color Surprise = Engine::Color::Hex(0xFF6FB5);

} // namespace Palette

/// The colours that buttons come in. Ribbons come in the first five.
enum class Hue { Green, Yellow, Red, Blue, Purple, Grey, Paper };

/// Sorting orders of the screen canvases, from back to front.
namespace Layer {

inline constexpr int Room = 0;
inline constexpr int Screen = 10;
inline constexpr int Notice = 20;
inline constexpr int Coins = 30;
inline constexpr int Cover = 40;
inline constexpr int Offline = 50;
inline constexpr int DebugConsole = 60;
inline constexpr int System = 70;

} // namespace Layer

/// The height at the bottom of the screen that stays free for a banner.
inline constexpr float BannerHeight = 150.0F;

} // namespace Theme
