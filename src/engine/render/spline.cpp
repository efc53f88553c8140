/*
 * Evaluates a smooth curve through control points and bends a mesh's vertices along it.
 * `EvaluateLocal` does the interpolation, `Evaluate` moves its result to world space, and `Travel`
 * turns a world distance into a percent by measuring between such points. `Bend` uses both to lay
 * the mesh over pieces of equal length. A `SplineBend` hands itself to its object's `MeshRenderer`
 * when it is created.
 */
#include "engine/render/spline.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <glm/gtx/spline.hpp>

namespace Engine {

namespace {

/// Distances along the curve are measured over straight pieces of this much of it.
constexpr double MeasuringStep = 1.0 / 128.0;

} // namespace

Vec3 Spline::EvaluateLocal(double percent) const {
    if (points.size() < 2) {
        throw Error("The spline of '{}' needs at least two points.", Object()->name);
    }

    // The whole part of this picks the stretch and the fraction the place within it: with four
    // points, 0.5 gives 1.5, halfway from point 1 to point 2.
    const double place = std::clamp(percent, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // The limit keeps the end in the last stretch: with four points, percent 1 gives place 3 but
    // index 2, and the curve is taken at parameter 1.
    const std::size_t index = std::min(static_cast<std::size_t>(place), points.size() - 2);
    const Vec3 from = points[index];
    const Vec3 to = points[index + 1];

    // Each tangent is as long as this stretch, so a short one beside a long one does not loop.
    const Vec3 fromTangent = Normalized(to - points[index == 0 ? 0 : index - 1]) * glm::distance(from, to);
    // The last stretch has no point after it, so its own end stands in and the tangent runs
    // straight along it. The first stretch does likewise with its start.
    const Vec3 toTangent = Normalized(points[std::min(index + 2, points.size() - 1)] - from) * glm::distance(from, to);
    return glm::hermite(from, fromTangent, to, toTangent, static_cast<float>(place - static_cast<double>(index)));
}

Vec3 Spline::Evaluate(double percent) const {
    return Object()->TransformPoint(EvaluateLocal(percent));
}

double Spline::Travel(double percent, float distance) const {
    while (percent < 1.0 && distance > 0.0F) {
        const double next = std::min(percent + MeasuringStep, 1.0);
        const float length = glm::distance(Evaluate(percent), Evaluate(next));
        if (length > distance) {
            // The distance ends inside this piece, which is taken as straight: 1 unit left of a
            // piece 4 long goes a quarter of the way to `next`.
            return std::lerp(percent, next, static_cast<double>(distance / length));
        }
        distance -= length;
        percent = next;
    }
    return std::min(percent, 1.0);
}

void SplineBend::OnCreate() {
    Object()->Get<MeshRenderer>()->_bend = this;
}

void SplineBend::Bend(std::span<MeshVertex> vertices, const Bounds& bounds) const {
    if (!spline) {
        return;
    }

    // The curve cut into pieces of equal length, so that the mesh stretches evenly.
    constexpr int Pieces = 32;
    float length = 0.0F;
    // The step is a power of two, so the sum meets 1 exactly after 128 pieces.
    for (double percent = 0.0; percent < 1.0; percent += MeasuringStep) {
        length += glm::distance(spline->Evaluate(percent), spline->Evaluate(percent + MeasuringStep));
    }
    std::array<Vec3, Pieces + 1> path;
    double percent = 0.0;
    for (Vec3& point : path) {
        // Brought into this object's space, where the vertices are, since the spline may sit on
        // another object.
        point = Object()->InverseTransformPoint(spline->Evaluate(percent));
        percent = spline->Travel(percent, length / Pieces);
    }

    for (MeshVertex& vertex : vertices) {
        const float place = InverseLerp(bounds.min.x, bounds.max.x, vertex.position.x) * Pieces;
        // The vertex at the greatest x gets place 32, which is the far end of piece 31 and not a
        // piece of its own.
        const int piece = std::min(static_cast<int>(place), Pieces - 1);
        const Vec3 along = Normalized(path[piece + 1] - path[piece]);
        const Quat turn = along == Vec3(0.0F) ? Quat() : Quat(Axis::Right, along);
        // x is spent on the place along the path, so only y and z are turned into an offset from
        // it.
        vertex.position = Lerp(path[piece], path[piece + 1], place - static_cast<float>(piece)) +
                          turn * Vec3(0.0F, vertex.position.y, vertex.position.z);
        vertex.normal = turn * vertex.normal;
    }
}

} // namespace Engine
