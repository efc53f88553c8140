#pragma once

#include "engine/render/mesh.h"

#include <span>

/// The solids that models are made of: white, in one slot, centred on the origin unless their points say otherwise.
/// Flat shapes lie in the x-y plane and face -z, towards the viewer, with their texture upright.
namespace Engine::Shapes {

/// `steps` is the number of facets across a bevel.
Geometry Box(Vec3 size, float bevel = 0.0F, int steps = 1);
/// Turns a profile of (radius, height) points about the y axis. Going up along the outside makes it face outwards.
/// Corners stay sharp and gentle bends are smoothed. A partial `arc`, in degrees, is centred on -z.
Geometry Lathe(std::span<const Vec2> profile, int sides, float arc = 360.0F);
/// Of diameter 1. `from` and `to` cut it by latitude, from 0 at the bottom pole to 1 at the top.
Geometry Sphere(int sides, float from = 0.0F, float to = 1.0F, float arc = 360.0F);
Geometry Cylinder(float bottomRadius, float topRadius, float height, float bevel, int sides, float arc = 360.0F);
/// A round rod with rounded ends along `path`, whose radius goes from the first value to the second.
Geometry Tube(std::span<const Vec3> path, Vec2 radii, int sides);
/// A ring in the x-z plane; `thickness` is the radius of its tube.
Geometry Torus(float radius, float thickness, int sides, float arc = 360.0F);
/// An outline that does not cross itself, pushed out along z. Depth 0 gives only its face.
Geometry Extrusion(std::span<const Vec2> outline, float depth, float bevel = 0.0F);
/// `columns` cuts it into upright strips, so that it can be bent.
Geometry Quad(Vec2 size, int columns = 1);

/// The outline with each corner replaced by a curve that starts `radius` before it.
std::vector<Vec2> RoundCorners(std::span<const Vec2> outline, float radius, int steps = 3);

} // namespace Engine::Shapes
