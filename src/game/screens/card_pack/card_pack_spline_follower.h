#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Spline;
}

namespace Jestrum::PackSelectionGame {

/// The torn-off top of a pack: it spins away along a path and switches itself off at the end.
class CardPackSplineFollower : public Engine::Component {
public:
    Engine::Ref<Engine::Spline> spline;
    /// World units a second.
    float speed = 0.0F;

    void Follow() { _isFollowing = true; }

private:
    static constexpr float SpinDegreesPerSecond = -105.0F;

    void OnFrame() override;

    double _percent = 0.0;
    bool _isFollowing = false;
};

} // namespace Jestrum::PackSelectionGame
