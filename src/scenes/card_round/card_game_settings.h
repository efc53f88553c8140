#pragma once

#include "engine/render/light.h"

#include <string_view>

namespace Jestrum::Scenes {

/// What sets one meme-card level apart from another: the dressing of its table, and its light.
struct CardGameSetting {
    std::string_view dressingModel;
    Engine::LightSettings light;
    Engine::Vec3 lightAngles = Engine::Light::DefaultAngles;
};

namespace CardGameSettings {

inline constexpr CardGameSetting Room{"card_round/setting_room", {}};

/// High noon.
inline constexpr CardGameSetting Pool{"card_round/setting_pool",
                                      {.color = Engine::Color::Hex(0xFFF2DC),
                                       .skyColor = Engine::Color::Hex(0xAAB6DC),
                                       .groundColor = Engine::Color::Hex(0x8FA0C0),
                                       .rimColor = Engine::Color::Hex(0x3F6478)},
                                      {66.0F, -20.0F, 0.0F}};

/// A warm spot in a dark room.
inline constexpr CardGameSetting ComedyClub{"card_round/setting_comedy_club",
                                            {.color = Engine::Color::Hex(0xFFD08A),
                                             .intensity = 1.25F,
                                             .skyColor = Engine::Color::Hex(0x6E5A8C),
                                             .groundColor = Engine::Color::Hex(0x7A4A5E),
                                             .rimColor = Engine::Color::Hex(0x7A3A4A)},
                                            {38.0F, -12.0F, 0.0F}};

/// A golden afternoon.
inline constexpr CardGameSetting Park{"card_round/setting_park",
                                      {.color = Engine::Color::Hex(0xFFE7A6),
                                       .intensity = 1.1F,
                                       .skyColor = Engine::Color::Hex(0xA3B8C4),
                                       .groundColor = Engine::Color::Hex(0x8CA876)},
                                      {42.0F, 50.0F, 0.0F}};

/// Pink and blue lamps.
inline constexpr CardGameSetting Party{"card_round/setting_party",
                                       {.color = Engine::Color::Hex(0xFFB8E0),
                                        .intensity = 1.1F,
                                        .skyColor = Engine::Color::Hex(0x8480DC),
                                        .groundColor = Engine::Color::Hex(0x9A5CB8),
                                        .rimColor = Engine::Color::Hex(0x2E7FA0)},
                                       {48.0F, -38.0F, 0.0F}};

} // namespace CardGameSettings
} // namespace Jestrum::Scenes
