#pragma once

#include "engine/render/mesh.h"

/// The shape of a foil pack: a pillow, crimped flat at both ends, upright about its origin and facing -z.
namespace Jestrum::Scenes::PackMesh {

inline constexpr float HalfWidth = 0.66F;
inline constexpr float HalfHeight = 1.0F;
/// The height of the dotted line in the packs' pictures.
inline constexpr float TearLine = 0.62F;

Engine::MeshHandle Whole();
/// Below the tear line.
Engine::MeshHandle Body();
/// Above the tear line, which is this mesh's x axis.
Engine::MeshHandle Strip();

} // namespace Jestrum::Scenes::PackMesh
