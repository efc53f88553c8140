/*
 * Moves its object along the spline at `speed`, turning it on the way, once `Follow` has been
 * called.
 */
#include "game/screens/card_pack/card_pack_spline_follower.h"

#include "engine/core/time.h"
#include "engine/render/spline.h"
#include "engine/scene/scene_object.h"

namespace Jestrum::PackSelectionGame {

void CardPackSplineFollower::OnFrame() {
    if (!_isFollowing) {
        return;
    }

    const float seconds = Engine::Time::Delta();
    _percent = spline->Travel(_percent, speed * seconds);
    Object()->SetPosition(spline->Evaluate(_percent));
    Object()->SetRotation(Engine::AngleAxis(SpinDegreesPerSecond * seconds, Engine::Axis::Up) * Object()->Rotation());

    // Tested with a tolerance, since steps of varying length need not land exactly on 1.
    if (Engine::Approximately(static_cast<float>(_percent), 1.0F)) {
        Object()->SetActive(false);
    }
}

} // namespace Jestrum::PackSelectionGame
