#pragma once

#include "engine/core/math.h"

#include <span>

namespace Engine {

class MeshRenderer;

/// Whether anything that `renderer` draws crosses the straight line from `eye` to `point`, short of the point itself.
/// The mesh is taken at rest, as it is shaped before any posing.
bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, Vec3 point);
/// Whether it blocks the line from `eye` to any of the points.
bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, std::span<const Vec3> points);

} // namespace Engine
