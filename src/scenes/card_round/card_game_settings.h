#pragma once

#include "engine/render/light.h"

#include <string_view>

namespace Jestrum::Scenes {

/// What sets one meme-card level apart from another: the dressing of its table, and its light.
struct CardGameSetting {
    std::string_view dressingModel;
    Engine::LightSettings light;
    Engine::Vec3 lightAngles = Engine::Light::DefaultAngles;
    /// Where the light's object stands: the middle of its shadows, and the line of its beam if it has one.
    Engine::Vec3 lightPlace{};
};

namespace CardGameSettings {

inline constexpr CardGameSetting Room{"card_round/setting_room", {}};

/// High noon by the water: a sun overhead, a blue sky all round and a glint of the pool along the edges. The fill stays
/// near grey, as a cyan one on top of the sun turns skin to grey-white.
inline constexpr CardGameSetting Pool{"card_round/setting_pool",
                                      {.color = Engine::Color::Hex(0xFFF4DC),
                                       .intensity = 1.2F,
                                       .skyColor = Engine::Color::Hex(0x98B4E0),
                                       .groundColor = Engine::Color::Hex(0xA09480),
                                       .rimColor = Engine::Color::Hex(0x3A7A98)},
                                      {70.0F, -20.0F, 0.0F}};

/// A warm lamp in a dark room, with the red of the curtains on everything it misses. A spot from behind the viewer
/// falls on the crowd and the table, stronger and nearer white, so that faces read as in daylight while the walls keep
/// the club's dusk.
inline constexpr CardGameSetting ComedyClub{"card_round/setting_comedy_club",
                                            {.color = Engine::Color::Hex(0xFFDCB4),
                                             .intensity = 1.3F,
                                             .skyColor = Engine::Color::Hex(0x302650),
                                             .groundColor = Engine::Color::Hex(0x502036),
                                             .rimColor = Engine::Color::Hex(0xD0486A),
                                             .beamRadius = 7.5F,
                                             .beamGain = 1.5F},
                                            {34.0F, -8.0F, 0.0F},
                                            {0.0F, 1.5F, 4.5F}};

/// A golden afternoon: a low sun, and green thrown up from the grass.
inline constexpr CardGameSetting Park{"card_round/setting_park",
                                      {.color = Engine::Color::Hex(0xFFC868),
                                       .intensity = 1.2F,
                                       .skyColor = Engine::Color::Hex(0x9DC0D8),
                                       .groundColor = Engine::Color::Hex(0x7DB060),
                                       .rimColor = Engine::Color::Hex(0x8A6A30)},
                                      {30.0F, 55.0F, 0.0F}};

/// Pink and blue lamps.
inline constexpr CardGameSetting Party{"card_round/setting_party",
                                       {.color = Engine::Color::Hex(0xFF84CC),
                                        .intensity = 1.15F,
                                        .skyColor = Engine::Color::Hex(0x6A5CF0),
                                        .groundColor = Engine::Color::Hex(0x9A4CC0),
                                        .rimColor = Engine::Color::Hex(0x30C0F0)},
                                       {48.0F, -38.0F, 0.0F}};

} // namespace CardGameSettings
} // namespace Jestrum::Scenes
