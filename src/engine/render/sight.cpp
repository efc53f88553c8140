#include "engine/render/sight.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <unordered_map>

namespace Engine {

namespace {

/// A run of a mesh's triangles, and the box around them, so that a line passes most of a large mesh by its boxes.
struct TriangleRun {
    Bounds bounds;
    std::vector<std::array<Vec3, 3>> triangles;
};

struct TriangleRuns {
    std::weak_ptr<const Mesh> mesh;
    std::vector<TriangleRun> runs;
};

constexpr std::size_t TrianglesPerRun = 48;

std::vector<TriangleRun> SplitIntoRuns(const Geometry& geometry) {
    std::vector<TriangleRun> runs;
    for (const std::vector<std::uint32_t>& slot : geometry.slots) {
        for (std::size_t index = 0; index + 2 < slot.size(); index += 3) {
            if (runs.empty() || runs.back().triangles.size() == TrianglesPerRun) {
                runs.emplace_back();
            }
            std::array<Vec3, 3> triangle;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                triangle[corner] = geometry.vertices.at(slot[index + corner]).position;
                runs.back().bounds.Include(triangle[corner]);
            }
            runs.back().triangles.push_back(triangle);
        }
    }
    return runs;
}

const std::vector<TriangleRun>& RunsOf(const std::shared_ptr<const Mesh>& mesh) {
    // Keyed by address, and checked against the mesh itself, since a freed mesh's address may be taken again.
    static std::unordered_map<const Mesh*, TriangleRuns> cache;
    if (const auto found = cache.find(mesh.get()); found != cache.end() && found->second.mesh.lock() == mesh) {
        return found->second.runs;
    }
    std::erase_if(cache, [](const auto& entry) { return entry.second.mesh.expired(); });
    TriangleRuns& fresh = cache[mesh.get()];
    fresh.mesh = mesh;
    fresh.runs = SplitIntoRuns(mesh->Data());
    return fresh.runs;
}

/// Whether the segment from `from` along `along` (at parameters 0 to 1) passes through the box.
bool SegmentCrossesBox(const Bounds& box, Vec3 from, Vec3 along) {
    float enter = 0.0F;
    float leave = 1.0F;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-9F) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) {
                return false;
            }
            continue;
        }
        float near = (box.min[axis] - from[axis]) / along[axis];
        float far = (box.max[axis] - from[axis]) / along[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

/// Where along the segment it meets the triangle, from either side; below 0 when it does not.
float SegmentMeets(const std::array<Vec3, 3>& triangle, Vec3 from, Vec3 along) {
    constexpr float Parallel = 1e-12F;
    const Vec3 edge1 = triangle[1] - triangle[0];
    const Vec3 edge2 = triangle[2] - triangle[0];
    const Vec3 across = glm::cross(along, edge2);
    const float determinant = glm::dot(edge1, across);
    if (std::abs(determinant) < Parallel) {
        return -1.0F;
    }
    const Vec3 offset = from - triangle[0];
    const float u = glm::dot(offset, across) / determinant;
    if (u < 0.0F || u > 1.0F) {
        return -1.0F;
    }
    const Vec3 up = glm::cross(offset, edge1);
    const float v = glm::dot(along, up) / determinant;
    if (v < 0.0F || u + v > 1.0F) {
        return -1.0F;
    }
    return glm::dot(edge2, up) / determinant;
}

} // namespace

bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, Vec3 point) {
    if (!renderer.mesh) {
        return false;
    }
    const SceneObject& object = *renderer.Object();
    const Vec3 from = object.InverseTransformPoint(eye);
    const Vec3 along = object.InverseTransformPoint(point) - from;
    if (!SegmentCrossesBox(renderer.mesh->LocalBounds(), from, along)) {
        return false;
    }
    // Short of the point by a hair, so that a surface does not hide itself.
    constexpr float Short = 0.995F;
    for (const TriangleRun& run : RunsOf(renderer.mesh)) {
        if (!SegmentCrossesBox(run.bounds, from, along)) {
            continue;
        }
        for (const auto& triangle : run.triangles) {
            const float at = SegmentMeets(triangle, from, along);
            if (at > 0.0F && at < Short) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Engine
