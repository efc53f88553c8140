#pragma once

#include "scenes/theme/theme.h"

/// How an ad looks when no ad service is behind it. Every placeholder ad is made of these.
namespace Jestrum::Scenes {

/// Makes `root` a screen that covers the game with a card labelled as a placeholder. Returns the card, whose bottom 300
/// units are free for buttons.
Engine::Ref<Engine::SceneObject> AddPlaceholderAdCard(Engine::SceneObject& root, const Theme::Words& message);

/// Makes `root` a screen with a labelled strip along its bottom. Returns the strip.
Engine::Ref<Engine::Image> AddPlaceholderBanner(Engine::SceneObject& root);

} // namespace Jestrum::Scenes
