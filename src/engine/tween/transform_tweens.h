#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

/// Tweens of a scene object's pose. The object is the tween's target.
namespace Engine {

Tween TweenMove(const Ref<SceneObject>& object, Vec3 to, float duration);
Tween TweenMoveX(const Ref<SceneObject>& object, float to, float duration);
Tween TweenMoveY(const Ref<SceneObject>& object, float to, float duration);
Tween TweenMoveZ(const Ref<SceneObject>& object, float to, float duration);
Tween TweenLocalMove(const Ref<SceneObject>& object, Vec3 to, float duration);
Tween TweenLocalMoveX(const Ref<SceneObject>& object, float to, float duration);
Tween TweenLocalMoveY(const Ref<SceneObject>& object, float to, float duration);
Tween TweenLocalMoveZ(const Ref<SceneObject>& object, float to, float duration);

/// Along the shortest arc.
Tween TweenRotate(const Ref<SceneObject>& object, Quat to, float duration);
Tween TweenLocalRotate(const Ref<SceneObject>& object, Quat to, float duration);
/// Turns by Euler angles about the object's own axes, whole turns included.
Tween TweenSpin(const Ref<SceneObject>& object, Vec3 byDegrees, float duration);

Tween TweenScale(const Ref<SceneObject>& object, Vec3 to, float duration);
Tween TweenScale(const Ref<SceneObject>& object, float to, float duration);

/// Travels to `to` in `jumps` arcs that rise by `power`; a negative power dips instead.
Tween TweenLocalJump(const Ref<SceneObject>& object, Vec3 to, float power, int jumps, float duration);
/// The height of such a jump at `progress`, as a share of its power.
float JumpHeight(float progress, int jumps);

/// Kicks the local rotation by `punch` and lets it swing back to where it was. `vibrato` is swings a second;
/// `elasticity` (0 to 1) is how far it swings past the rest pose.
Tween TweenPunchRotation(const Ref<SceneObject>& object, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0F);

/// Jolts the local pose at random, `vibrato` times a second, fading out and ending where it was.
Tween TweenShakePosition(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato = 10);
Tween TweenShakeRotation(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato = 10);
Tween TweenShakeScale(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato = 10);

} // namespace Engine
