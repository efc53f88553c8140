#pragma once

#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"

namespace Jestrum {

/// The curves of one channel of an `AutoAnimation`, over a time from 0 to 1.
struct AnimData {
    /// Rotation only: turn relative to the parent.
    bool local = false;
    /// `allAnim` drives all three axes.
    bool all = false;
    Engine::Curve allAnim;
    bool xEnabled = false;
    bool yEnabled = false;
    bool zEnabled = false;
    Engine::Curve x;
    Engine::Curve y;
    Engine::Curve z;

    /// Whether the single axes' fields matter.
    bool ShowMinor() const { return !all; }
    bool IsUsed() const { return all || xEnabled || yEnabled || zEnabled; }
    /// An axis without a curve takes its value from `fallback`.
    Engine::Vec3 Evaluate(float time, Engine::Vec3 fallback) const;
};

/// Drives the pose of its object from curves, for decorations that need no code: once, in a loop, or back and forth.
class AutoAnimation : public Engine::Component {
public:
    enum class StartTime { Default, OnEnable, OnEnableDelayed };

    StartTime startTime = StartTime::Default;
    AnimData position;
    AnimData rotation;
    AnimData scale;
    /// Relative curves: added to the pose at the start, and for the scale multiplied with it.
    bool applyRootMotion = false;
    bool loop = false;
    bool pingpong = false;
    /// Each loop starts from the pose that the last one reached.
    bool additiveLoop = false;
    /// Passes a second.
    float speed = 1.0F;
    /// Real seconds.
    float startDelay = 0.0F;
    /// Staggers objects that share their curves.
    bool randomDelayed = false;
    bool isEnabled = true;
    float speedMultiplier = 1.0F;

    void Play();
    void SetStartPoints();
    void PinpongTimeSet();

    void MoveCurve(float time);
    void RotateCurve(float time);
    void ScaleCurve(float time);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Engine::Routine StartAfterDelay();
    void LimitTime();
    void ApplyPose(float time);

    float _time = 0.0F;
    Engine::Vec3 _startPoint;
    Engine::Quat _startRotation;
    Engine::Vec3 _startScale;
};

} // namespace Jestrum
