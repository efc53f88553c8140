#pragma once

#include "engine/render/triangle_batch.h"

#include <vector>

namespace Engine {

using UiVertex = BatchVertex;
/// A graphic's triangles in its object's space, three vertices to each.
using UiMesh = std::vector<UiVertex>;

void AddQuad(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color);

/// Keeps what lies on the side of a line that `normal` points to; the line passes through `point`.
void ClipMesh(UiMesh& mesh, Vec2 point, Vec2 normal);

} // namespace Engine
