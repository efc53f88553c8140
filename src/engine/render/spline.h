#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <span>

namespace Engine {

/// A smooth curve through control points, which may be moved at any time. A percent runs from 0 at the first point to
/// 1 at the last, with the points evenly spread over it.
class Spline : public Component {
public:
    /// Local to the object; at least two.
    std::vector<Vec3> points;

    Vec3 EvaluateLocal(double percent) const;
    /// In world space.
    Vec3 Evaluate(double percent) const;
    /// The percent that lies `distance` world units further on; exactly 1 at or beyond the end.
    double Travel(double percent, float distance) const;
};

/// Lays the mesh of the `MeshRenderer` on its object along a spline: the mesh's x extent is stretched from the first
/// control point to the last, and its y and z become offsets from the curve. The mesh needs columns to bend at.
class SplineBend : public Component {
public:
    Ref<Spline> spline;

    void Bend(std::span<MeshVertex> vertices, const Bounds& bounds) const;

private:
    void OnCreate() override;
};

} // namespace Engine
