#pragma once

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "game/core/collection/card_types.h"

namespace Jestrum {

class CardOutline;
class CardRarityEffect;
class ShinnyEffect;

namespace PackSelectionGame {
using RarityTextureLookup = Korvath::Utilities::EngineSerializedDictionary<Rarity, Engine::TextureHandle>;
}

namespace CardBasics {

/// What all cards share: the textures of each rarity, and the effects with their places on a card.
struct CardEffectsData {
    /// A card's front is the texture of its rarity; every back is that of `Common`.
    PackSelectionGame::RarityTextureLookup backFrontTextures;

    Engine::Template<ShinnyEffect> shinnyEffectPrefab;
    Engine::Vec3 shinnyEffectLocalPosition{0.0F, 0.035F, 0.0F};
    Engine::Vec3 shinnyEffectLocalRot{0.0F};
    Engine::Vec3 shinnyEffectLocalScale{1.0F};

    Engine::Template<CardRarityEffect> rarityEffectPrefab;
    Engine::Vec3 rarityEffectLocalPosition{0.0F, 0.0F, -0.58F};
    Engine::Vec3 rarityEffectLocalRotation{90.0F, 0.0F, 180.0F};

    Engine::Template<CardOutline> outlinePrefab;
    Engine::Vec3 outlineLocalPos{-0.004F, 0.023F, 0.0F};
    Engine::Vec3 outlineLocalRot{-90.0F, 0.0F, 0.0F};
    Engine::Vec3 outlineLocalScale{0.15F, 0.194F, 0.3F};
};

} // namespace CardBasics
} // namespace Jestrum
