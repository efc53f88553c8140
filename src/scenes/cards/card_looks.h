#pragma once

#include "game/core/cards/card_2d.h"
#include "game/core/cards/meme_card.h"

namespace Engine {
class BoxCollider;
}

namespace Jestrum {
class DuplicateStamp;
}

/// The cards that every game and screen shares.
namespace Jestrum::Scenes {

/// Width, thickness and height.
inline constexpr Engine::Vec3 CardSize{1.0F, 0.04F, 1.3F};
/// Of a `Card2D`, in canvas units.
inline constexpr Engine::Vec2 FlatCardSize{400.0F, 520.0F};
/// Euler angles that lay a sprite, a canvas or a flat shape on a table, a card or a page, upright for the player.
inline constexpr Engine::Vec3 LyingFlat{90.0F, 0.0F, 0.0F};

/// Gives a card its mesh, flip-book and effects. Until it is initialised, it shows a back on both sides.
void AddCardLooks(Card& card);
/// The same on a child of the card's object, so that they can be hidden while the card stays switched on.
void AddCardLooks(Card& card, Engine::SceneObject& face);

/// How often a card on the table halves its picture: in a window of half the canvas's size or less, the table's cards
/// are drawn smaller than half their picture, so its full size would never be read.
int TableCardPictureHalvings();

/// The template of any kind of 3-D card on a table: `deck->cardPrefab = BuildCard<MemeCard>`.
template <std::derived_from<Card> T>
Engine::Ref<T> BuildCard(Engine::SceneObject& root) {
    root.name = "Card";
    Engine::Ref<T> card = root.Add<T>();
    card->pictureHalvings = TableCardPictureHalvings();
    AddCardLooks(*card);
    return card;
}

Engine::Ref<Engine::BoxCollider> AddCardCollider(Engine::SceneObject& card);
/// A stamp across a 3-D card's face, hidden until it is stamped.
Engine::Ref<DuplicateStamp> AddDuplicateStamp(Engine::SceneObject& card);

/// The template of a card on a screen, with its stamp switched off.
Engine::Ref<Card2D> BuildCard2D(Engine::SceneObject& root);

} // namespace Jestrum::Scenes
