#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {
class Spline;
}

namespace Jestrum::PackSelectionGame {

class CardPackSplineFollower;

/// Tears the top off a pack under the finger. The top is laid along a spline of three points: the loose corner, which
/// follows the finger, the point up to which it has come off, and the far end. When the second reaches the third, the
/// strip falls away and the body slides off the cards. A pack is torn once.
class CardPackOpener : public Engine::Component {
public:
    Engine::Ref<Engine::Spline> packTopSpline;
    Engine::Ref<CardPackSplineFollower> dropper;
    Engine::Ref<Engine::SceneObject> packBottom;
    /// Spline units for an inch of finger movement.
    float inchNormalizer = 0.25F;
    /// How far the tear runs ahead of the corner.
    float secondNodeXDelta = 0.5F;
    /// The strip comes off when no more than this holds it.
    float openDetectThreshold = 0.25F;
    /// Along the z axis of the body's parent.
    float moveDownAmount = 0.0F;
    float moveDownTime = 0.0F;

    /// The body has slid off the cards.
    Engine::Event<> OnReadyForSwipe;

    void StartOpening();
    /// From `StartOpening` until the strip comes off.
    bool IsOpening() const { return _isOpening; }
    void InternetConnectionChanged(bool hasConnection) { _hasInternetConnection = hasConnection; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void DragTear(Engine::Vec2 inches);
    void CompleteTear();
    static Engine::Routine PlayTearFeedback();

    bool _isOpening = false;
    Engine::Vec3 _currentPos;
    Engine::Vec3 _startPointPos;
    Engine::Vec3 _lastPointPos;
    bool _hasInternetConnection = true;
};

} // namespace Jestrum::PackSelectionGame
