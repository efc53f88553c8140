#pragma once

#include "engine/core/math.h"
#include "engine/scene/listed_component.h"

namespace Engine {

struct LightSettings {
    Color color{1.0F, 0.92F, 0.76F, 1.0F};
    float intensity = 1.0F;
    /// The fill that reaches surfaces facing up, and those facing down, in light and shadow alike.
    Color skyColor{0.66F, 0.66F, 0.82F, 1.0F};
    Color groundColor{0.68F, 0.57F, 0.66F, 1.0F};
    /// Added along the outline of round things.
    Color rimColor{0.26F, 0.28F, 0.36F, 1.0F};
    bool castsShadows = true;
    /// Shadows are drawn within this distance of the light's object; the smaller, the sharper they are.
    float shadowRadius = 13.0F;
    /// Above zero, a beam of this radius along the line through the light's object makes the key light `beamGain` times
    /// as strong, like a spot on a stage; it fades into the plain key over its outer quarter.
    float beamRadius = 0.0F;
    float beamGain = 1.0F;
};

/// The whole lighting of the scene: a key light that shines along its object's forward axis, a fill and a rim.
/// The light that was switched on last is the one that shines, so a level's light takes over from the room's while it
/// exists. Without any, the default settings shine from above the viewer's left shoulder.
class Light : public ListedComponent<Light>, public LightSettings {
public:
    /// A good turn, in Euler degrees, for a light's object.
    static constexpr Vec3 DefaultAngles{48.0F, 30.0F, 0.0F};
};

} // namespace Engine
