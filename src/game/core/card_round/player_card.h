#pragma once

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "game/core/cards/meme_card.h"

namespace Jestrum {

/// A card of the player's hand, which answers taps on its collider.
class PlayerCard : public MemeCard {
public:
    /// The first tap in double-tap mode.
    Engine::Event<PlayerCard&> CardSelected;
    Engine::Event<PlayerCard&> CardPlayed;

    bool isSelected = false;
    /// Its rest pose in the hand.
    Engine::Vec3 localPos;
    Engine::Quat localRot;

    bool IsClickable() const { return _isClickable; }
    void EnableClickable(bool isClickable) { _isClickable = isClickable; }
    /// Off while the device is offline.
    void ChangeInputActivation(bool isActive) { _isInputActive = isActive; }
    void OnCardClicked();

    /// These two do nothing to a card that cannot be clicked.
    void CardMoveUp();
    void CardMoveDown() { MoveTo(localPos); }
    void KillMoveUpTween() { _moveUpTween.Kill(); }

private:
    void OnCreate() override;
    void OnFrame() override;

    bool IsUnderFinger() const;
    void MoveTo(Engine::Vec3 localPosition);

    Engine::Tween _moveUpTween;
    bool _isClickable = true;
    bool _isInputActive = true;
};

/// The object that holds the player's cards, with their places in each of the two hand modes.
class PlayerHand : public Engine::Component {
public:
    using Slots = std::array<Engine::Ref<Engine::SceneObject>, 3>;

    Slots doubleTapCardPositions;
    Slots singleTapCardPositions;
};

} // namespace Jestrum
