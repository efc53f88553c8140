/*
 * Dresses the card through UI images, so it replaces the base class's `Initialize`, which would
 * write to a mesh. Rarity effects still come from the base class and are then moved to the UI
 * layer. Position and scale tweens bring the card in and out.
 */
#include "game/core/cards/card_2d.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/core/cards/card_effects.h"
#include "widgets/effects/image_sequence_widget.h"

namespace Jestrum {
namespace {

constexpr float AppearDuration = 1.2F;

} // namespace

void Card2D::Initialize(const MemeCardHandle& properties) {
    property = properties;
    SetRarity(property->rarity);

    const bool isAnimated = property->IsGif();
    // Exactly one of the two is on, so a card can change between still and animated when it is
    // dressed again.
    imageSequence->Object()->SetActive(isAnimated);
    memeImage->Object()->SetActive(!isAnimated);
    if (isAnimated) {
        imageSequence->spriteSet = property->LoadFrames(pictureHalvings);
        imageSequence->framesPerSecond = property->fps;
        imageSequence->Play();
    } else {
        memeImage->SetTexture(property->LoadTexture(pictureHalvings));
    }

    // Reads the rarity that `SetRarity` stored above.
    outlineImage->SetTexture(outlineTexture.at(rarity));
}

void Card2D::SetRarity(Rarity newRarity) {
    Card::SetRarity(newRarity);
    if (IsShiny()) {
        // The base call has just made sure that both effects exist. The layer is set recursively
        // to include their children.
        shinnyEffect->Object()->SetLayerRecursively(Layers::UILayer);
        outline->Object()->SetLayerRecursively(Layers::UILayer);
    }
}

void Card2D::Appear(Engine::Vec3 localPosition, Engine::Vec3 localEuler) {
    Object()->SetLocalPosition(localPosition);
    Object()->SetLocalEuler(localEuler);
    // Grows from the current scale, so `SetScaleZero` has to come first for a card that should
    // grow from nothing.
    Engine::TweenScale(Object(), targetScale, AppearDuration).SetEase(Engine::Ease::OutSine);
}

void Card2D::Disappear(Engine::Vec3 localPosition) {
    Engine::TweenLocalMove(Object(), localPosition, disappearTime).SetEase(disappearEase);
    Engine::TweenScale(Object(), 0.0F, disappearTime).SetEase(disappearEase);
}

void Card2D::OnDisable() {
    Card::OnDisable();
    // Clears the stamp, so a reused card does not come back marked.
    CloseDuplicate();
}

void Card2D::ShowStamp(bool isShown) {
    if (stamp) {
        stamp->SetActive(isShown);
    }
}

} // namespace Jestrum
