#pragma once

#include "engine/render/virtual_camera.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {

/// The height of a mat's surface.
inline constexpr float MatHeight = 0.075F;
/// Where the table's front edge lies on the screen, below its middle, in the views of the table games.
inline constexpr float TableNearEdge = -850.0F;

/// A play mat over the table top, with one of the pictures of assets/pictures/table_games.
void AddMat(Engine::SceneObject& level, std::string_view picture, Engine::Color rim);
/// Looks steeply down at the table's middle line at `z`, and shows `width` units across.
Engine::Ref<Engine::VirtualCamera> AddTableCamera(Engine::SceneObject& level, float z, float width);

/// A table game's screen with its home button, the front of the stage up to the table's near edge, and the shelf of
/// the curtain that comes down to its far edge.
/// `terms` is the group of its "Title" and of its "Info", the rules in one line.
template <class Screen>
std::pair<Engine::Ref<Screen>, Engine::Ref<Engine::SceneObject>> AddTableGameScreen(Engine::SceneObject& gameplayPanel,
                                                                                    const std::string& terms) {
    constexpr float FarEdge = 562.0F;

    const auto root = Theme::Group(gameplayPanel, terms);
    Theme::MakeScreen(root);
    Theme::StageFront(root, TableNearEdge);
    // The screen comes once the camera rests on the table, which the curtain must already frame: one that slid in
    // then would show the crowd cut by the screen's top edge until it was down.
    const auto shelf = Theme::Curtain(root, FarEdge, Theme::Term(terms + "/Title"), std::nullopt);

    const auto screen = root->Add<Screen>();
    screen->gameInfoText = terms + "/Info";
    screen->homeButton = Theme::IconButton(root, "home", Theme::At::TopLeft(105.0F, -100.0F));
    return {screen, shelf};
}

/// The rules in one line, on a sign in the middle of the shelf. Returns the sign.
Engine::Ref<Engine::SceneObject> AddRulesSign(Theme::Node shelf, const std::string& term);

} // namespace Jestrum::Scenes
