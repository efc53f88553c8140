#pragma once

#include "engine/render/virtual_camera.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "widgets/theme/theme.h"

namespace Jestrum::Scenes {

/// The height of a mat's surface.
inline constexpr float MatHeight = 0.075F;
/// Lays a sprite, a canvas or a flat shape on the table, upright for the player.
inline constexpr Engine::Vec3 LyingFlat{90.0F, 0.0F, 0.0F};

/// A play mat over the table top, with one of the pictures of assets/pictures/table_games.
void AddMat(Engine::SceneObject& level, std::string_view picture, Engine::Color rim);
/// Looks steeply down at the table's middle line at `z`, and shows `width` units across.
Engine::Ref<Engine::VirtualCamera> AddTableCamera(Engine::SceneObject& level, float z, float width);

/// A table game's screen with its home button. `info` is the term of its rules in one line.
template <class Screen>
Engine::Ref<Screen> AddTableGameScreen(Engine::SceneObject& gameplayPanel, std::string name, std::string info) {
    const auto root = Theme::Group(gameplayPanel, std::move(name));
    Theme::MakeScreen(root);
    const auto screen = root->Add<Screen>();
    screen->gameInfoText = std::move(info);
    screen->homeButton = Theme::IconButton(root, "home", Theme::At::TopLeft(105.0F, -100.0F));
    return screen;
}

/// The rules in one line, on a plate above the table. Returns the plate.
Engine::Ref<Engine::SceneObject> AddRulesPlate(Theme::Node screen, const std::string& term);

} // namespace Jestrum::Scenes
