/*
 * Dresses a card in two steps: the rarity decides which effect objects exist, then the picture and
 * the textures go into the mesh's material slots. An animated card plays its frames on a separate
 * sequence while its picture slot holds a blank texture. Effect objects are made on demand and
 * reused when the card is dressed again, so they may be null and are checked before use.
 */
#include "game/core/cards/card.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/cards/card_effects.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum {
namespace {

constexpr float LongestShineDelay = 0.3F;

/// Fills the picture's slot behind a flip-book.
const Engine::TextureHandle& Placeholder() {
    constexpr int Size = 32;
    // One texture is shared by all cards and made on the first call.
    static const auto texture = std::make_shared<Engine::Texture>(Size, Size);
    return texture;
}

/// Makes the effect on first use, and puts it in its place on the card.
template <class Effect>
void Attach(Engine::Ref<Effect>& effect, const Engine::Template<Effect>& prefab, Engine::SceneObject& card,
            Engine::Vec3 position, Engine::Vec3 angles) {
    // A reused effect is still placed again, so attaching repeatedly leaves one object in the
    // right pose.
    if (!effect) {
        effect = Engine::Instantiate(prefab, card);
    }
    effect->Object()->SetLocalPosition(position);
    effect->Object()->SetLocalEuler(angles);
}

template <class Effect>
void Discard(Engine::Ref<Effect>& effect) {
    if (effect) {
        Engine::Destroy(Engine::Ref(effect->Object()));
    }
    // The null makes the next `Attach` build a new effect instead of using a destroyed one.
    effect = nullptr;
}

} // namespace

void Card::Initialize(const MemeCardHandle& properties) {
    // Must be set before `Asset` is called, which throws on an empty property.
    property = properties;
    SetRarity(Asset().rarity);

    if (dressedMesh) {
        meshRenderer->mesh = dressedMesh;
    }
    ShowPicture();
    meshRenderer->Override(BackMaterialIndex).texture = effectsData->backFrontTextures.at(Rarity::Common);
    meshRenderer->Override(FrontMaterialIndex).texture = effectsData->backFrontTextures.at(property->rarity);
}

void Card::ShowPicture() {
    const bool isAnimated = property->IsGif();
    spriteSequence->Object()->SetActive(isAnimated);
    TakePictures();
    if (isAnimated) {
        spriteSequence->SetFps(property->fps);
        spriteSequence->SetActive(true);
    }
}

void Card::TakePictures() {
    const bool isAnimated = property->IsGif();
    // A still card gets an empty list, which replaces the frames of an animated card it may have
    // shown before.
    spriteSequence->SetSprites(isAnimated ? property->LoadFrames(pictureHalvings)
                                          : std::vector<Engine::SpriteHandle>{});
    meshRenderer->Override(MemeMaterialIndex).texture =
        isAnimated ? Placeholder() : property->LoadTexture(pictureHalvings);
}

void Card::ReleasePictures() {
    // Both the frames and the texture are replaced, so the card itself no longer refers to its
    // pictures. The property stays, which is what lets `TakePictures` load them again.
    spriteSequence->SetSprites({});
    meshRenderer->Override(MemeMaterialIndex).texture = Placeholder();
}

void Card::SetRarity(Rarity newRarity) {
    rarity = newRarity;
    if (IsShiny()) {
        // Going from rare to epic keeps both objects and only updates pose, scale and glow colour;
        // going to common destroys them.
        AddShinyEffects();
    } else if (rarity == Rarity::Common) {
        Discard(outline);
        Discard(shinnyEffect);
    }
}

void Card::AddShinyEffects() {
    const CardBasics::CardEffectsData& data = *effectsData;

    Attach(shinnyEffect, data.shinnyEffectPrefab, *Object(), data.shinnyEffectLocalPosition, data.shinnyEffectLocalRot);
    shinnyEffect->Object()->SetLocalScale(data.shinnyEffectLocalScale);

    Attach(outline, data.outlinePrefab, *Object(), data.outlineLocalPos, data.outlineLocalRot);
    outline->Object()->SetLocalScale(data.outlineLocalScale);
    outline->SetGlowColor(rarity);
}

void Card::PlayOutlineEffect(bool isPlaying) {
    if (IsShiny() && outline) {
        outline->SetOutlineActive(isPlaying);
    }
}

void Card::PlayShinyEffect(bool isPlaying) {
    StartRoutine(SwitchShineSoon(isPlaying));
}

/// The delay keeps the cards of a hand from flashing in step.
Engine::Routine Card::SwitchShineSoon(bool isPlaying) {
    co_await Engine::Seconds(Engine::Random::Range(0.0F, LongestShineDelay));
    // Checked after the wait, because the card may have become common meanwhile and lost its
    // effect.
    if (IsShiny()) {
        shinnyEffect->SetEffectActive(isPlaying);
    }
}

void Card::PlayRarityEffect() {
    const CardBasics::CardEffectsData& data = *effectsData;
    Attach(_rarityEffect, data.rarityEffectPrefab, *Object(), data.rarityEffectLocalPosition,
           data.rarityEffectLocalRotation);
    // Takes the catalog's rarity, which can differ from the shown one after `SetRarity`.
    _rarityEffect->SetSprite(Asset().rarity);
    _rarityEffect->Bump();

    Common::HapticHelper::Play(Common::HapticType::SoftImpact);
    SoundManager::Instance()->PlayCardBump();
}

void Card::HideRarity() {
    if (_rarityEffect) {
        _rarityEffect->Hide();
    }
}

void Card::OnDisable() {
    // The glow and the glints are switched off directly here, without the random delay that
    // `PlayShinyEffect` adds.
    PlayOutlineEffect(false);
    if (IsShiny() && shinnyEffect) {
        shinnyEffect->SetEffectActive(false);
    }
}

const MemeCardProperties& Card::Asset() const {
    if (!property) {
        throw Engine::Error("The card {} has not been initialised.", Object()->name);
    }
    return *property;
}

} // namespace Jestrum
