#pragma once

#include "engine/core/math.h"
#include "engine/scene/listed_component.h"

#include <cstdint>

namespace Engine {

/// Looks along its object's forward axis and fills the screen. Screen points are pixels from the bottom left.
class Camera : public ListedComponent<Camera> {
public:
    /// Shots are framed for this width over height.
    static constexpr float DesignAspect = 9.0F / 16.0F;

    /// Vertical, in degrees, at the design aspect. A taller screen shows more above and below and a wider one more at
    /// the sides: what was framed always stays in view.
    float fieldOfView = 60.0F;
    /// Of the height that a taller screen adds, the share shown below the framing: a half keeps the framing in the
    /// middle, 0 keeps its bottom edge on the bottom of the screen and shows all the rest above. The lens shifts for
    /// it, so the camera stays where it is and looks the same way.
    float extraHeightBelow = 0.5F;
    /// On a screen wider than the design, the share of its extra width that the camera zooms in on rather than shows
    /// at the sides: 0 shows all of it, 1 keeps the framed width and crops the framed height instead.
    float widerZoom = 0.0F;
    /// Of the framed height that such a zoom crops, the share taken from below. The line of the framing at this share
    /// of its height keeps its place on the screen.
    float croppedBelow = 0.5F;
    float nearPlane = 0.5F;
    float farPlane = 200.0F;
    /// Bit n: objects of layer n are drawn.
    std::uint32_t cullingMask = ~0U;
    Color backdropTop{0.424F, 0.294F, 0.957F, 1.0F};
    Color backdropBottom{0.208F, 0.714F, 1.0F, 1.0F};

    /// The one that draws: the camera that was switched on last. Empty without any.
    static Ref<Camera> Main() { return Newest(); }

    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    /// The result's z is the distance in front of the camera, negative behind it.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    /// The argument's z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;

    Mat4 ViewProjection() const;

    /// How many times larger a screen of the present shape shows what was framed, for a `widerZoom`.
    static float Zoom(float widerZoom);
    /// What the screen shows of the plane at distance 1, in a camera's own axes, for these settings.
    static Rect ViewWindow(float fieldOfView, float extraHeightBelow, float widerZoom, float croppedBelow);

private:
    Rect ViewWindow() const { return ViewWindow(fieldOfView, extraHeightBelow, widerZoom, croppedBelow); }
};

} // namespace Engine
