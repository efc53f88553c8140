#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace Engine {
class TweenAnimation;
}

namespace Jestrum::WheelOfFortune {

class WheelPiece;

/// The pointer of a wheel. While it is active it ticks at every peg that touches the collider on its object.
class WheelOfFortuneSelector : public Engine::Component {
public:
    /// Played at every tick. There may be none.
    Engine::Ref<Engine::TweenAnimation> flick;

    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive);
    void OnHit();

private:
    void OnContact(Engine::Collider& other) override;

    bool _isActive = false;
};

/// A ring of prizes. A spin draws one by the pieces' weights, stops with the pointer on it, and announces it.
class WheelOfFortune : public Engine::Component {
public:
    static constexpr int TurnCount = 2;
    static constexpr float TurnDuration = 4.0F;
    static constexpr float SlideDuration = 1.0F;

    /// Clockwise, the first one under the pointer while `wheel` is not turned.
    std::vector<Engine::Ref<WheelPiece>> wheelPieces;
    /// The part that turns.
    Engine::Ref<Engine::SceneObject> wheel;
    Engine::Ref<WheelOfFortuneSelector> selector;
    Engine::Curve spinCurve;

    Engine::Event<int /*amount*/> OnWheelCompletedWithMoney;
    Engine::Event<const std::vector<int>& /*ids*/> OnWheelCompletedWithCards;

    void SetRandomPos();
    /// Returns the piece's index. Throws when no piece has a weight.
    int ChooseRandomPiece();
    /// Draws the prize as the wheel starts turning, and announces it when the wheel stops.
    void SpinWheelToRandom();
    /// Of the last spin.
    const WheelPiece& DrawnPiece() const;
    /// For a piece of cards.
    const std::vector<int>& DrawnCards() const { return _drawnCards; }

    /// Slides in to the middle, slides out to the left, and jumps to its waiting place on the right.
    void ShowWheel();
    void HideWheel();
    void ResetPosition();

private:
    void OnCreate() override { SetRandomPos(); }

    int PieceCount() const { return static_cast<int>(wheelPieces.size()); }
    /// The turn that so many pieces make, in whole degrees each.
    float AngleOf(int pieces) const;
    void OnSpinEnded();
    /// Draws the cards of a piece from the whole catalog, owned or not.
    void OpenCard(const WheelPiece& piece);

    int _chosenPiece = 0;
    /// The piece under the pointer before a spin.
    int _initialPiece = 0;
    std::vector<int> _drawnCards;
};

} // namespace Jestrum::WheelOfFortune
