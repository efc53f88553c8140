#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {

class Deck;
class MemeCard;

namespace CardTradeMiniGame {
class SweeperArms;
}

/// Things that stand on the table in more than one place or game.
namespace Scenes {

/// A card that can be tapped, and pushed about once its body is released.
void AddCardBody(Engine::SceneObject& card);
/// A deck that stands on the table at `place`, which is x and z within `parent`.
Engine::Ref<Deck> AddDeck(Engine::SceneObject& parent, Engine::Vec2 place, float yaw, Engine::Template<MemeCard> card);
/// What loose cards come to rest on.
void AddTableCollider(Engine::SceneObject& level);
/// How the sweeping arms reach the table.
struct SweeperReach {
    /// How far short of their usual stop, towards the middle of the table, the hands end their pull.
    float shortfall = 0.0F;
    /// The arms lie across the table from its sides instead of coming from the player, so that they cover nothing
    /// that stands between the cards and the player.
    bool isFromSides = false;
};

/// Switched off. They gather what lies in the middle of the table.
Engine::Ref<CardTradeMiniGame::SweeperArms> AddSweeperArms(Engine::SceneObject& level, SweeperReach reach = {});

} // namespace Scenes
} // namespace Jestrum
