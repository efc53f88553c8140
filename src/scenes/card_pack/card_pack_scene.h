#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {
class PackSelectionTutorialUI;
}

namespace Jestrum::PackSelectionGame {
class CardPack;
class PackCard;
} // namespace Jestrum::PackSelectionGame

namespace Jestrum::Scenes {

/// A pack is opened this far before a camera of this field of view, at scale 1. Its hints and its burst fit that view.
inline constexpr float PackViewDistance = 3.9F;
inline constexpr float PackViewFieldOfView = 50.0F;
/// The width of that view at the pack.
inline constexpr float PackViewWidth = 2.05F;

/// The template of a pack that can be opened. What it holds is in assets/Packs/contents.json.
Engine::Ref<PackSelectionGame::CardPack> BuildCardPack(Engine::SceneObject& root);
/// The template of a pack that is only for show.
Engine::Ref<PackSelectionGame::CardPack> BuildDisplayPack(Engine::SceneObject& root);

/// Gives a card its looks, its stamp and its way out to the left.
void DressPackCard(PackSelectionGame::PackCard& card);

/// For a canvas of 1080 by 1920 units that has the pack in its middle.
Engine::Ref<PackSelectionTutorialUI> AddTearHint(Engine::SceneObject& canvas);

} // namespace Jestrum::Scenes
