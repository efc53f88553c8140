#pragma once

#include "engine/core/math.h"

namespace Engine {

class MeshRenderer;

/// Whether anything that `renderer` draws crosses the straight line from `eye` to `point`, short of the point itself.
/// The mesh is taken at rest, as it is shaped before any posing.
bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, Vec3 point);

} // namespace Engine
