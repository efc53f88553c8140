/*
 * Computes boxes around an object's parts, edits single components of a transform and lists the
 * names behind a bit mask. Both bounds functions share one template, which picks the matching
 * WorldBounds overload for the part type. The setters for one axis read the whole vector, replace
 * one component and write it back, so the other two keep the values just read.
 */
#include "utilities/generic_extensions.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace Tovarin::Utility::GenericUtilities {

using namespace Engine;

namespace {
Vec3 WithX(Vec3 vector, float x) {
    return {x, vector.y, vector.z};
}
Vec3 WithY(Vec3 vector, float y) {
    return {vector.x, y, vector.z};
}
Vec3 WithZ(Vec3 vector, float z) {
    return {vector.x, vector.y, z};
}

Bounds WorldBounds(const MeshRenderer& renderer) {
    return renderer.WorldBounds();
}

Bounds WorldBounds(const Collider& collider) {
    // A round collider gets unrotated axes, so its box stays the same however the object turns.
    const glm::mat3 axes = collider.IsRound() ? glm::mat3(1.0F) : glm::mat3_cast(collider.Object()->Rotation());
    const Vec3 half = collider.HalfExtents();
    // Adds up how far each rotated half axis reaches along the world axes; the absolute values
    // make the signs irrelevant. Half extents (2, 1, 1) turned 90 degrees about Z reach (1, 2, 1).
    const Vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {collider.WorldCenter() - reach, collider.WorldCenter() + reach};
}

template <class Part>
Bounds CumulativeBounds(const SceneObject& object) {
    Bounds total;
    for (const Ref<Part>& part : object.GetAllInChildren<Part>()) {
        // A part with an empty box is passed over, so that its corners can't distort the total.
        if (const Bounds bounds = WorldBounds(*part); !bounds.IsEmpty()) {
            total.Include(bounds.min);
            total.Include(bounds.max);
        }
    }
    // Without a usable part the answer is a box of no size at the world origin, not at the
    // object's position.
    return total.IsEmpty() ? Bounds{Vec3(0.0F), Vec3(0.0F)} : total;
}
} // namespace

namespace Extensions {

Bounds CalculateCumulativeBoundsByRenderer(const SceneObject& object) {
    return CumulativeBounds<MeshRenderer>(object);
}
Bounds CalculateCumulativeBoundsByCollider(const SceneObject& object) {
    return CumulativeBounds<Collider>(object);
}

// The parent must be set before the local values, as these are relative to it. The object ends up
// at the parent's origin with a local scale of 1.
void SetParentAndResetTransform(SceneObject& transform, const Ref<SceneObject>& parent) {
    transform.SetParent(parent);
    transform.SetLocalPosition({});
    transform.SetLocalRotation({});
    transform.SetLocalScale(1.0F);
}

void DestroyAllChildren(const SceneObject& transform) {
    // Runs from the last child to the first, so a child that leaves the list doesn't shift the
    // ones still to be visited.
    for (int index = transform.ChildCount() - 1; index >= 0; --index) {
        Destroy(transform.Child(index));
    }
}

void SetPositionX(SceneObject& transform, float value) {
    transform.SetPosition(WithX(transform.Position(), value));
}

void SetPositionY(SceneObject& transform, float value) {
    transform.SetPosition(WithY(transform.Position(), value));
}

void SetPositionZ(SceneObject& transform, float value) {
    transform.SetPosition(WithZ(transform.Position(), value));
}

// The value is relative to the parent, unlike that of SetPositionX, which is a world coordinate.
void SetLocalPositionX(SceneObject& transform, float value) {
    transform.SetLocalPosition(WithX(transform.LocalPosition(), value));
}

void SetLocalPositionY(SceneObject& transform, float value) {
    transform.SetLocalPosition(WithY(transform.LocalPosition(), value));
}

void SetLocalPositionZ(SceneObject& transform, float value) {
    transform.SetLocalPosition(WithZ(transform.LocalPosition(), value));
}

void SetEulerAnglesX(SceneObject& transform, float value) {
    transform.SetEulerAngles(WithX(transform.EulerAngles(), value));
}

void SetEulerAnglesY(SceneObject& transform, float value) {
    transform.SetEulerAngles(WithY(transform.EulerAngles(), value));
}

void SetEulerAnglesZ(SceneObject& transform, float value) {
    transform.SetEulerAngles(WithZ(transform.EulerAngles(), value));
}

void SetLocalEulerAnglesX(SceneObject& transform, float value) {
    transform.SetLocalEuler(WithX(transform.LocalEuler(), value));
}

void SetLocalEulerAnglesY(SceneObject& transform, float value) {
    transform.SetLocalEuler(WithY(transform.LocalEuler(), value));
}

void SetLocalEulerAnglesZ(SceneObject& transform, float value) {
    transform.SetLocalEuler(WithZ(transform.LocalEuler(), value));
}

void SetLocalScaleX(SceneObject& transform, float value) {
    transform.SetLocalScale(WithX(transform.LocalScale(), value));
}

void SetLocalScaleY(SceneObject& transform, float value) {
    transform.SetLocalScale(WithY(transform.LocalScale(), value));
}

void SetLocalScaleZ(SceneObject& transform, float value) {
    transform.SetLocalScale(WithZ(transform.LocalScale(), value));
}

} // namespace Extensions

// Lists the enumerators that share a bit with `val`, by ascending value. With A = 1, B = 2 and C =
// 4, a `val` of 5 gives A and C.
std::vector<std::string> EnumMaskExtensions::ToNames(std::span<const Enumerator> enumerators, std::int32_t val) {
    std::vector<Enumerator> ascending(enumerators.begin(), enumerators.end());
    // Sorts a copy, as the span is read-only. Stability keeps enumerators of equal value in their
    // given order.
    std::ranges::stable_sort(ascending, {}, &Enumerator::value);

    std::vector<std::string> names;
    for (const Enumerator& enumerator : ascending) {
        // One shared bit is enough, so a combined enumerator of 3 is listed for a `val` of 1. An
        // enumerator of 0 shares no bit and is left out.
        if ((static_cast<std::int32_t>(enumerator.value) & val) > 0) {
            names.emplace_back(enumerator.name);
        }
    }
    return names;
}

} // namespace Tovarin::Utility::GenericUtilities
