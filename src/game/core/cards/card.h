#pragma once

#include "engine/render/mesh_renderer.h"
#include "game/core/cards/card_effects_data.h"
#include "game/core/collection/meme_card_properties.h"

namespace Jestrum {

class SpriteSequence;

/// Euler angles of a card whose picture is upright for a viewer on the -z side.
namespace CardAngles {
inline constexpr Engine::Vec3 FaceUp{0.0F, 180.0F, 0.0F};
inline constexpr Engine::Vec3 FaceDown{0.0F, 180.0F, 180.0F};
inline constexpr Engine::Vec3 FacingViewer{90.0F, 180.0F, 0.0F};
inline constexpr Engine::Vec3 BackToViewer{90.0F, 0.0F, 0.0F};
} // namespace CardAngles

/// Base of every card that the game shows. It dresses its mesh as a card of the catalog, any number of times, and owns
/// its effects: the badge, and the glints and glow that mark the rarer cards.
///
/// A card lies in its x-z plane with its face towards +y and the top of its picture towards -z.
class Card : public Engine::Component {
public:
    static constexpr int FrontMaterialIndex = 0;
    static constexpr int BackMaterialIndex = 1;
    static constexpr int MemeMaterialIndex = 2;

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    /// When set, it replaces the renderer's mesh once there is a picture to show. A card in a deck is cheaper without.
    Engine::MeshHandle dressedMesh;
    std::shared_ptr<const CardBasics::CardEffectsData> effectsData;
    /// Shown over the picture's slot for an animated card.
    Engine::Ref<SpriteSequence> spriteSequence;
    /// A card that is only ever drawn small loads its pictures halved this many times, to save memory.
    int pictureHalvings = 0;

    /// The rarity that it shows.
    Rarity GetRarity() const { return rarity; }
    /// Empty before `Initialize`.
    const MemeCardHandle& Property() const { return property; }
    /// These two throw before `Initialize`.
    int ID() const { return Asset().id; }
    const CardTypeLookUp& GetCardTypeLookUp() const { return Asset().cardTypeLookUp; }

    virtual void Initialize(const MemeCardHandle& properties);
    /// Changes the effects, not the textures.
    virtual void SetRarity(Rarity newRarity);
    void SetRendererActive(bool isActive) { meshRenderer->SetEnabled(isActive); }

    /// These two do nothing on a common card. Switching the card off stops both, and nothing restarts them.
    void PlayOutlineEffect(bool isPlaying);
    void PlayShinyEffect(bool isPlaying);
    /// Fades the badge in.
    void PlayRarityEffect();
    void HideRarity();

protected:
    /// An override calls this one.
    void OnDisable() override;

    bool IsShiny() const { return rarity == Rarity::Rare || rarity == Rarity::Epic; }
    /// A card that stays out of sight for a while may let go of its pictures, so that they can be freed, and take them
    /// back before it is shown again. Both need `Initialize` first.
    void ReleasePictures();
    void TakePictures();

    Rarity rarity = Rarity::Common;
    MemeCardHandle property;
    Engine::Ref<ShinnyEffect> shinnyEffect;
    Engine::Ref<CardOutline> outline;

private:
    const MemeCardProperties& Asset() const;
    void ShowPicture();
    void AddShinyEffects();
    Engine::Routine SwitchShineSoon(bool isPlaying);

    Engine::Ref<CardRarityEffect> _rarityEffect;
};

} // namespace Jestrum
