#pragma once

#include "engine/core/math.h"
#include "engine/scene/listed_component.h"

#include <cstdint>

namespace Engine {

/// On a screen of another shape than the design's, a camera may trade some of what the screen adds to the framing, at
/// the sides of a wider one or above and below a taller one, for a closer view that crops the other way instead.
struct ShapeZoom {
    /// The share of a wider screen's extra width traded: 0 shows all of it at the sides, 1 keeps the framed width.
    float wider = 0.0F;
    /// The share of a taller screen's extra height traded: 0 shows all of it, 1 keeps the framed height.
    float taller = 0.0F;
    /// The line of the framing, from 0 at its bottom to 1 at its top, that keeps its place on the screen.
    float keptLine = 0.5F;

    /// How many times larger a screen of the present shape shows what was framed.
    float Factor() const;
};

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
    /// How a screen of another shape than the design's zooms in on the framing.
    ShapeZoom zoom;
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

    /// What the screen shows of the plane at distance 1, in a camera's own axes, for these settings.
    static Rect ViewWindow(float fieldOfView, float extraHeightBelow, const ShapeZoom& zoom);

private:
    Rect ViewWindow() const { return ViewWindow(fieldOfView, extraHeightBelow, zoom); }
};

} // namespace Engine
