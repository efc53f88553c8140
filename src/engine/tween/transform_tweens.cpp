/*
 * Builds tweens that drive one part of an object's pose through two callbacks: one runs at the
 * tween's first seek and reads the start value, the other writes the value for a given progress.
 * Vector properties go through TweenAlong, which leaves the route to a path function, and
 * rotations through TweenTurn or TweenSpin. Shakes and punches share TweenSwings, which steps
 * through a fading list of offsets. The functions that take a Ref dereference it, so it must hold
 * an object.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/random.h"

#include <vector>

namespace Engine {

namespace {

/// One vector of an object's pose.
struct Property {
    Vec3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vec3);
};

// World values are converted to local ones at each write, so the path stays fixed in the world
// even while the parent moves.
constexpr Property WorldPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property LocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property LocalEuler{&SceneObject::LocalEuler, &SceneObject::SetLocalEuler};
constexpr Property LocalScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};

/// Tweens a property along `path`, which is given the start value, the current value and the progress. The object is
/// the tween's target, so it is alive whenever the callbacks run.
template <class Path>
Tween TweenAlong(SceneObject& object, Property property, float duration, Path path) {
    return Tween::Create(object, duration, [&object, property, path]() -> Tween::Apply {
        // The start value is read here, not when the tween is made, so a tween later in a sequence
        // starts from where the earlier ones left the object.
        return [&object, property, path, from = (object.*property.get)()](float progress) {
            (object.*property.set)(path(from, (object.*property.get)(), progress));
        };
    });
}

Tween TweenTo(SceneObject& object, Property property, Vec3 to, float duration) {
    // An ease that overshoots carries on past the target: from 0 to 10, an eased 1.1 gives 11.
    return TweenAlong(object, property, duration, [to](Vec3 from, Vec3, float t) { return glm::mix(from, to, t); });
}

Tween TweenAxis(SceneObject& object, Property property, int axis, float to, float duration) {
    // Writes back the current value with one axis replaced, so tweens of different axes can run on
    // the same object together.
    return TweenAlong(object, property, duration, [axis, to](Vec3 from, Vec3 current, float t) {
        current[axis] = std::lerp(from[axis], to, t);
        return current;
    });
}

Tween TweenTurn(SceneObject& object, Quat (SceneObject::*get)() const, void (SceneObject::*set)(Quat), Quat to,
                float duration) {
    return Tween::Create(object, duration, [&object, get, set, to]() -> Tween::Apply {
        return [&object, set, to, from = (object.*get)()](float t) { (object.*set)(glm::slerp(from, to, t)); };
    });
}

/// Visits `vibrato` offsets a second from the start value, and ends on the start value.
template <class OffsetAt>
Tween TweenSwings(SceneObject& object, Property property, float duration, int vibrato, OffsetAt offsetAt) {
    // With vibrato 10 and 0.5 seconds there are 5 swings and 6 offsets: zero, four scaled by 1,
    // 0.8, 0.6 and 0.4, and zero. The minimum of 2 leaves at least one offset between the zeros.
    const int swings = std::max(static_cast<int>(static_cast<float>(vibrato) * duration), 2);
    std::vector<Vec3> offsets{Vec3(0.0F)};
    for (int i = 0; i < swings - 1; ++i) {
        offsets.push_back(offsetAt(i) * (1.0F - static_cast<float>(i) / static_cast<float>(swings)));
    }
    offsets.emplace_back(0.0F);

    const auto path = [offsets, swings](Vec3 from, Vec3, float t) {
        // At t = 0.5 with 5 swings, position 2.5 is halfway through swing 2, which OutQuad turns
        // into 0.75 of the way from offset 2 to offset 3. The clamps keep the index in range at t
        // = 1 and when a caller sets an ease that overshoots.
        const float position = Clamp01(t) * static_cast<float>(swings);
        const int swing = std::min(static_cast<int>(position), swings - 1);
        const float eased = Evaluate(Ease::OutQuad, position - static_cast<float>(swing));
        return from + glm::mix(offsets[swing], offsets[swing + 1], eased);
    };
    // Each swing is eased already; the default OutQuad on top would crowd them towards the start.
    return TweenAlong(object, property, duration, path).SetEase(Ease::Linear);
}

Tween TweenShake(SceneObject& object, Property property, Vec3 strength, float duration, int vibrato) {
    return TweenSwings(object, property, duration, vibrato, [strength](int swing) {
        // Alternating sides keeps two jolts in a row from blurring into one.
        return strength * glm::abs(Random::OnUnitSphere()) * (swing % 2 == 0 ? 1.0F : -1.0F);
    });
}

} // namespace

Tween TweenMove(const Ref<SceneObject>& object, Vec3 to, float duration) {
    return TweenTo(*object, WorldPosition, to, duration);
}

Tween TweenMoveX(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, WorldPosition, 0, to, duration);
}

Tween TweenMoveY(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, WorldPosition, 1, to, duration);
}

Tween TweenMoveZ(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, WorldPosition, 2, to, duration);
}

Tween TweenRotate(const Ref<SceneObject>& object, Quat to, float duration) {
    return TweenTurn(*object, &SceneObject::Rotation, &SceneObject::SetRotation, to, duration);
}

Tween TweenLocalMove(const Ref<SceneObject>& object, Vec3 to, float duration) {
    return TweenTo(*object, LocalPosition, to, duration);
}

Tween TweenLocalMoveX(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, LocalPosition, 0, to, duration);
}

Tween TweenLocalMoveY(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, LocalPosition, 1, to, duration);
}

Tween TweenLocalMoveZ(const Ref<SceneObject>& object, float to, float duration) {
    return TweenAxis(*object, LocalPosition, 2, to, duration);
}

Tween TweenLocalJump(const Ref<SceneObject>& object, Vec3 to, float power, int jumps, float duration) {
    const auto path = [=](Vec3 from, Vec3, float t) {
        return glm::mix(from, to, t) + Axis::Up * (power * JumpHeight(t, jumps));
    };
    // Linear progress gives the arcs equal time.
    return TweenAlong(*object, LocalPosition, duration, path).SetEase(Ease::Linear);
}

Tween TweenLocalRotate(const Ref<SceneObject>& object, Quat to, float duration) {
    return TweenTurn(*object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, to, duration);
}

Tween TweenScale(const Ref<SceneObject>& object, Vec3 to, float duration) {
    return TweenTo(*object, LocalScale, to, duration);
}

Tween TweenScale(const Ref<SceneObject>& object, float to, float duration) {
    return TweenScale(object, Vec3(to), duration);
}

Tween TweenShakePosition(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato) {
    return TweenShake(*object, LocalPosition, strength, duration, vibrato);
}

Tween TweenPunchRotation(const Ref<SceneObject>& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Swings alternate sides: a punch of 20 with elasticity 0.5 over 5 swings visits 20, -8, 12,
    // -4 and 0.
    return TweenSwings(*object, LocalEuler, duration, vibrato,
                       [=](int swing) { return swing % 2 == 0 ? punch : -punch * Clamp01(elasticity); });
}

Tween TweenShakeRotation(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato) {
    return TweenShake(*object, LocalEuler, strength, duration, vibrato);
}

Tween TweenShakeScale(const Ref<SceneObject>& object, Vec3 strength, float duration, int vibrato) {
    return TweenShake(*object, LocalScale, strength, duration, vibrato);
}

Tween TweenSpin(const Ref<SceneObject>& object, Vec3 byDegrees, float duration) {
    // Scales the angles rather than using slerp between two poses, since a turn of 720 degrees
    // ends on the pose it began with and slerp would not move. Each step starts from the stored
    // pose, so no error builds up.
    return Tween::Create(*object, duration, [object, byDegrees]() -> Tween::Apply {
        return [object, byDegrees, from = object->LocalRotation()](float progress) {
            object->SetLocalRotation(from * Euler(byDegrees * progress));
        };
    });
}

// With 2 jumps, progress 0.25 is phase 0.5, the peak of 1. The parabola is 0 at phases 0 and 1, so
// arcs start and land on the path. Fewer than one jump counts as one.
float JumpHeight(float progress, int jumps) {
    const float phase = Repeat(progress * static_cast<float>(std::max(jumps, 1)), 1.0F);
    return 4.0F * phase * (1.0F - phase);
}

} // namespace Engine
