#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Jestrum::UI {

/// A hand that swipes from one point to another, again and again, while its object is switched on.
class SwipeTutorial : public Engine::Component {
public:
    float duration = 0.0F;
    /// Anchored positions.
    Engine::Vec2 startPoint;
    Engine::Vec2 endPoint;
    /// Words that stay in place, switched on and off with the hand. There may be none.
    Engine::Ref<Engine::SceneObject> caption;

private:
    void OnEnable() override;
    void OnDisable() override;

    void ShowCaption(bool isShown) const;

    Engine::Tween _movementTween;
};

} // namespace Jestrum::UI
