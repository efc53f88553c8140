/*
 * Changes colours, places scene objects and eases values over time. The functions keep no state of
 * their own: an ease keeps its progress in the caller's timer, which the caller sets back to begin
 * again.
 */
#include "utilities/extensions.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace Korvath::Utilities {

using namespace Engine;

namespace {
/// `wanted`, but for one component of `current`. An unknown component keeps all of `current`.
Vec3 Without(VectorComponent without, Vec3 current, Vec3 wanted) {
    // The enumerator serves as an index below, so this test also stops a stray value from reaching
    // outside the vector.
    if (!Extensions::EqAny(without, VectorComponent::X, VectorComponent::Y, VectorComponent::Z)) {
        return current;
    }
    // Keeping Y of (1, 2, 3) while (7, 8, 9) is wanted gives (7, 2, 9).
    const int axis = static_cast<int>(without);
    wanted[axis] = current[axis];
    return wanted;
}

/// Advances `timer` by this frame. An ease of no length, or one that has not begun, stays at its start.
float AdvanceTimer(float duration, float& timer) {
    // The timer itself is not capped and runs on past the duration; the returned share stops at 1.
    // A negative timer acts as a delay. For a duration of 2, a timer that reaches 0.5 gives 0.25.
    timer += Time::Delta();
    if (duration == 0.0F || timer / duration < 0.0F) {
        return 0.0F;
    }
    return std::min(timer / duration, 1.0F);
}
} // namespace

namespace Extensions {

void SetAlpha(Graphic& image, float alpha) {
    image.SetAlpha(alpha);
}

// Keeps the brightest channel and moves the others. For (1, 0.5, 0.5) and an amount of 0.25, the
// saturation goes from 0.5 to 0.75 and the result is (1, 0.25, 0.25).
Color ChangeSaturation(Color color, float amount) {
    const Vec3 rgb(color.r, color.g, color.b);
    const float value = std::max({rgb.r, rgb.g, rgb.b});
    const float chroma = value - std::min({rgb.r, rgb.g, rgb.b});
    // Black has no brightest channel to divide by, so its saturation counts as 0. It stays black,
    // as the result is scaled by `value`.
    const float saturation = (value > 0.0F ? chroma / value : 0.0F) + amount;

    // The hue is how far each channel lies below the brightest; a grey has the hue of red.
    const Vec3 hue = chroma > 0.0F ? (value - rgb) / chroma : Vec3(0.0F, 1.0F, 1.0F);
    const Vec3 result = value * (1.0F - saturation * hue);
    return {result.r, result.g, result.b, 1.0F};
}

Tween DOColorWithID(const MaterialHandle& material, Color Material::*property, Color target, float duration) {
    // The lambdas copy the shared handle, so the material lives at least as long as they do.
    return TweenValue<Color>(
        {}, [=] { return (*material).*property; }, [=](Color color) { (*material).*property = color; }, target,
        duration);
}

Vec3 WorldToUISpace(const Canvas& parentCanvas, const Camera& mainCamera, Vec3 worldPosition) {
    return Helpers::ScreenToUISpace(parentCanvas, mainCamera.WorldToScreenPoint(worldPosition));
}

void CopyPlacement(SceneObject& transform, const SceneObject& target) {
    transform.SetPosition(target.Position());
    transform.SetRotation(target.Rotation());
}

void CopyTransform(SceneObject& transform, const SceneObject& target) {
    // The parent comes first, so that the world position and rotation are set under the final
    // parent and a change of parent can't shift them afterwards.
    transform.SetParent(target.Parent());
    CopyPlacement(transform, target);
    transform.SetLocalScale(target.LocalScale());
}

void DestroyChildren(const SceneObject& transform) {
    for (const Ref<SceneObject> child : transform.Children()) {
        Destroy(child);
    }
}

void SetLocalPositionWithout(SceneObject& transform, VectorComponent without, float val1, float val2) {
    // The two values fill the remaining axes in order: without X they go to Y and Z, without Y to
    // X and Z, without Z to X and Y. The kept slot gets a filler that Without replaces.
    SetLocalPositionWithout(transform, without, Vec3(val1, without == VectorComponent::X ? val1 : val2, val2));
}

void SetLocalPositionWithout(SceneObject& transform, VectorComponent without, Vec3 vector) {
    transform.SetLocalPosition(Without(without, transform.LocalPosition(), vector));
}

void SetPositionWithout(SceneObject& transform, VectorComponent without, Vec3 vector) {
    transform.SetPosition(Without(without, transform.Position(), vector));
}

Quat InverseTransformRotation(const SceneObject& transform, Quat worldRotation) {
    // Multiplying the object's world rotation by this result gives `worldRotation` back.
    return glm::inverse(transform.Rotation()) * worldRotation;
}

} // namespace Extensions

namespace Helpers {

Vec3 ScreenToUISpace(const Canvas& parentCanvas, Vec2 screenPosition) {
    return parentCanvas.ScreenToWorld(screenPosition);
}

float EaseFloatWithTime(float from, float to, float duration, Ease ease, float& timer) {
    // The unclamped blend lets an ease that overshoots go beyond `from` and `to` for a while.
    return LerpUnclamped(from, to, Evaluate(ease, AdvanceTimer(duration, timer)));
}

float EaseFloatWithTime(float from, float to, float duration, const Curve& easeCurve, float& timer) {
    return LerpUnclamped(from, to, easeCurve.EvaluateAtShare(AdvanceTimer(duration, timer)));
}

} // namespace Helpers

} // namespace Korvath::Utilities
