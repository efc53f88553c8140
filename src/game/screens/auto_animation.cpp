/*
 * Steps `_time` through the range 0 to 1 and writes position, rotation and scale from the curves
 * at that time. The start callbacks record the start pose and decide when the first pose appears;
 * from then on `OnFrame` does the work while `isEnabled` is set. With `applyRootMotion` the curves
 * act on the recorded start pose, otherwise they give the values themselves.
 */
#include "game/screens/auto_animation.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Jestrum {
namespace {

using Engine::Vec3;

constexpr float LongestRandomDelay = 0.25F;

} // namespace

Vec3 AnimData::Evaluate(float time, Vec3 fallback) const {
    if (all) {
        return Vec3(allAnim.Evaluate(time));
    }
    // With only `xEnabled` set, the result is the x curve's value beside `fallback.y` and
    // `fallback.z`.
    return {xEnabled ? x.Evaluate(time) : fallback.x, yEnabled ? y.Evaluate(time) : fallback.y,
            zEnabled ? z.Evaluate(time) : fallback.z};
}

void AutoAnimation::Play() {
    _time = 0.0F;
    isEnabled = true;
    OnFrame();
}

void AutoAnimation::SetStartPoints() {
    _startPoint = Object()->Position();
    _startScale = Object()->LocalScale();
    _startRotation = Object()->Rotation();
}

void AutoAnimation::PinpongTimeSet() {
    // A time of 1.03 becomes 1 and a speed of 2 becomes -2, so the following frames run back. The
    // flipped sign stays in the public `speed`.
    if (_time < 0.0F || _time > 1.0F) {
        _time = Engine::Clamp01(_time);
        speed = -speed;
    }
}

void AutoAnimation::MoveCurve(float time) {
    if (position.IsUsed()) {
        Object()->SetPosition(applyRootMotion ? _startPoint + position.Evaluate(time, {})
                                              : position.Evaluate(time, Object()->Position()));
    }
}

void AutoAnimation::RotateCurve(float time) {
    if (!rotation.IsUsed()) {
        return;
    }

    // The start rotation stands on the right, so it is applied first and the curve's turn comes on
    // top of it.
    const Engine::Quat turned = applyRootMotion ? Engine::Euler(rotation.Evaluate(time, {})) * _startRotation
                                                : Engine::Euler(rotation.Evaluate(time, Object()->EulerAngles()));
    if (rotation.local) {
        Object()->SetLocalRotation(turned);
    } else {
        Object()->SetRotation(turned);
    }
}

void AutoAnimation::ScaleCurve(float time) {
    if (scale.IsUsed()) {
        Object()->SetLocalScale(applyRootMotion ? _startScale * scale.Evaluate(time, {})
                                                : scale.Evaluate(time, Object()->LocalScale()));
    }
}

void AutoAnimation::OnCreate() {
    // Replaces the authored start time and delay, which `OnEnable` reads afterwards.
    if (randomDelayed) {
        startTime = StartTime::OnEnableDelayed;
        startDelay = Engine::Random::Range(0.0F, LongestRandomDelay);
    }
    // The first pose of `StartTime::OnEnable` comes before the first frame, and must not lose the authored rotation.
    _startRotation = rotation.local ? Object()->LocalRotation() : Object()->Rotation();
}

void AutoAnimation::OnEnable() {
    _startPoint = Object()->Position();
    _startScale = Object()->LocalScale();

    if (startTime == StartTime::OnEnable) {
        _time = 0.0F;
        ApplyPose(0.0F);
        isEnabled = true;
    } else if (startTime == StartTime::OnEnableDelayed) {
        StartRoutine(StartAfterDelay());
    }
}

void AutoAnimation::OnFirstFrame() {
    // A zero multiplier would hold `_time` still, so it counts as 1 here; a zero set later does
    // stop the motion.
    if (speedMultiplier == 0.0F) {
        speedMultiplier = 1.0F;
    }
    _startRotation = rotation.local ? Object()->LocalRotation() : Object()->Rotation();

    if (startTime == StartTime::Default) {
        ApplyPose(0.0F);
    }
}

void AutoAnimation::OnFrame() {
    if (isEnabled) {
        // Limiting before posing keeps an overshoot off the screen: in a single pass, 1.02 becomes
        // 1, and this frame still applies that end pose although `isEnabled` has just been
        // cleared.
        LimitTime();
        ApplyPose(_time);
        _time += Engine::Time::Delta() * speed * speedMultiplier;
    }
}

Engine::Routine AutoAnimation::StartAfterDelay() {
    co_await Engine::RealSeconds(startDelay);
    _time = 0.0F;
    isEnabled = true;
}

void AutoAnimation::LimitTime() {
    if (pingpong) {
        PinpongTimeSet();
    } else if (_time > 1.0F && loop) {
        // Taken before `ApplyPose` moves the object, while it still has the previous frame's pose.
        if (additiveLoop) {
            SetStartPoints();
        }
        _time = Engine::Repeat(_time, 1.0F);
    } else if (_time > 1.0F) {
        _time = 1.0F;
        isEnabled = false;
    }
}

void AutoAnimation::ApplyPose(float time) {
    MoveCurve(time);
    RotateCurve(time);
    ScaleCurve(time);
}

} // namespace Jestrum
