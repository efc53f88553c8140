#pragma once

#include "game/screens/card_pack/pack_card.h"

namespace Engine {
class PaintTexture;
class SpriteRenderer;
} // namespace Engine

namespace Jestrum::CardScratchGame {

/// A card under a foil cover. It can be picked while it is covered. During its turn it watches the cover's mask, and
/// once that is three quarters dark it sheds the rest and leaves.
class CardScratchObject : public PackSelectionGame::PackCard {
public:
    /// Every fourth pixel of every fourth row is measured.
    static constexpr int PaintCheckPixelJump = 4;

    /// The cover's mask: square, and dark where the cover is gone.
    std::shared_ptr<Engine::PaintTexture> paintableTexture;
    /// The cover: a quad in its object's x-y plane, over which the mask is stretched.
    Engine::Ref<Engine::MeshRenderer> scratchMesh;
    /// Replaces the cover's picture for the replay.
    Engine::TextureHandle epicCover;
    Engine::Ref<Engine::SpriteRenderer> selectedIcon;
    /// Shown while it is this card's turn to be scratched.
    Engine::Ref<Engine::SceneObject> turnMark;
    bool isSelected = false;

    /// A touch asks for the card to be picked, or put back.
    Engine::Event<CardScratchObject&> OnSelected;
    Engine::Event<CardScratchObject&> OnDeselected;
    Engine::Event<CardScratchObject&> OnScratchComplete;
    /// More of the cover has come off.
    Engine::Event<> OnStartParticle;

    /// The share of the cover that was gone when it was last measured.
    float PaintPercentage() const { return _paintPercentage; }
    bool CanBeSelected() const { return _canBeSelected; }
    /// Whether it is this card's turn.
    bool IsBeingScratched() const { return _isActive; }

    void SelectItem(bool isPicked);
    /// Remembers where it came from, for `MoveDefaultPosition`.
    void MoveCard(Engine::Vec3 position, float duration);
    void MoveDefaultPosition(float duration);
    void SelectCard(Engine::Vec3 position, float duration);
    /// Dresses the covered card as this epic one, until its real face is drawn.
    void ShowEpicLook(const MemeCardHandle& epicCard);
    /// Puts the face under the cover. The face was given to the player as it was drawn, so whether the player owned it
    /// before decides the duplicate stamp at the reveal.
    void ShowFace(const MemeCardHandle& face, bool wasOwned);
    void StartBounceEffect();
    void StopBounceEffect();

    /// Takes the cover off along a stroke between two world points.
    void WearCover(Engine::Vec3 from, Engine::Vec3 to, float radius);
    /// Begins this card's turn.
    void StartCheckTexture();
    void ChangeInternetStatus(bool hasConnection) { _hasInternetConnection = hasConnection; }

private:
    void OnCreate() override;
    void OnPointerPress() override;
    void OnFrame() override;
    void OnLateFrame() override;

    Engine::Routine MeasureAtEndOfFrame();
    Engine::Routine Complete();

    bool _isActive = false;
    bool _canBeSelected = false;
    bool _hasInternetConnection = true;
    bool _wasOwned = false;
    Engine::Vec3 _defaultPosition;
    Engine::Tween _bounceTween;
    bool _isMeasurementPending = false;
    float _previousPaintPercentage = 0.0F;
    float _paintPercentage = 0.0F;
};

} // namespace Jestrum::CardScratchGame
