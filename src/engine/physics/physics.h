#pragma once

#include "engine/scene/scene_object.h"

#include <limits>
#include <optional>

namespace Engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0F;
};

/// Ray casts, rigid bodies and contacts among the enabled colliders.
class Physics {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    /// Objects on this layer are passed by rays that name no layers.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers = ~MaskOf(IgnoreRaycastLayer);

    /// The nearest hit, with every collider where its object is right now.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited,
                                             LayerMask layers = DefaultRaycastLayers, bool hitTriggers = true);

    // The frame loop's side

    /// Calls the pointer hooks of the object under the finger, given the ray through it. No ray means no finger.
    static void SendPointerEvents(const std::optional<Ray>& ray, bool wasPressed);
    /// Moves the free bodies and reports new contacts.
    static void Step(float seconds);
    static void Reset();
};

} // namespace Engine
