#pragma once

#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"

namespace Tovarin::UI::Widgets {

/// An arrow that swings over sectors of reward multipliers; stopping it picks the one that it points at.
class MultiplierAccuracyWidget : public Engine::Component {
public:
    struct MultiplierPart {
        /// In degrees, in either order.
        Engine::Vec2 angleLimits;
        float multiplier = 1.0F;
    };

    Engine::Ref<Engine::SceneObject> arrowPivot;
    /// The arrow's angle over one swing, which takes a second and is read at `arrowMovementSpeed` times the time.
    Engine::Curve angleLimits;
    float arrowMovementSpeed = 0.0F;
    std::vector<MultiplierPart> multiplierParts;

    void StartWidget();
    void ResetWidget();
    void StopWidget() { _isPlaying = false; }
    void ResumeWidget() { _isPlaying = true; }
    bool IsPlaying() const { return _isPlaying; }
    /// Of the first sector that holds the arrow; 1 outside all of them.
    float GetMultiplier() const;

private:
    void OnFrame() override;

    void PointArrow() const;

    bool _isPlaying = false;
    float _animationTime = 0.0F;
    float _side = 1.0F;
};

} // namespace Tovarin::UI::Widgets
