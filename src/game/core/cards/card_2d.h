#pragma once

#include "engine/tween/ease.h"
#include "game/core/cards/card.h"

namespace Engine {
class Image;
}

namespace Tovarin::UI::Widgets {
class ImageSequenceWidget;
}

namespace Jestrum {

namespace Layers {
inline constexpr int UILayer = 5;
}

/// A card on a screen, made of images instead of a mesh.
class Card2D : public Card {
public:
    Engine::Ref<Engine::Image> memeImage;
    /// The frame.
    Engine::Ref<Engine::Image> outlineImage;
    PackSelectionGame::RarityTextureLookup outlineTexture;
    float targetScale = 1.0F;
    Engine::Ref<Tovarin::UI::Widgets::ImageSequenceWidget> imageSequence;
    /// There may be none.
    Engine::Ref<Engine::SceneObject> stamp;
    float disappearTime = 0.0F;
    Engine::Ease disappearEase = Engine::Ease::OutQuad;

    void Initialize(const MemeCardHandle& properties) override;
    void SetRarity(Rarity newRarity) override;

    void SetScaleZero() { Object()->SetLocalScale(0.0F); }
    /// Takes the pose at once and grows to `targetScale`.
    void Appear(Engine::Vec3 localPosition, Engine::Vec3 localEuler);
    /// Shrinks to nothing on its way there.
    void Disappear(Engine::Vec3 localPosition);
    void StampDuplicate() { ShowStamp(true); }
    void CloseDuplicate() { ShowStamp(false); }

protected:
    void OnDisable() override;

private:
    void ShowStamp(bool isShown);
};

} // namespace Jestrum
