#include "engine/render/sight.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

using Triangle = std::array<Vec3, 3>;

/// A box around some of a mesh's triangles: a leaf holds them, any other node the two halves they were split into.
/// A line so passes most of a large mesh by a few boxes.
struct SightNode {
    Bounds bounds;
    std::uint32_t first = 0; ///< A leaf's first triangle, or the first of a node's two children.
    std::uint32_t count = 0; ///< A leaf's triangles; 0 for a node.
};

struct SightTree {
    std::weak_ptr<const Mesh> mesh;
    std::vector<Triangle> triangles;
    std::vector<SightNode> nodes;
};

constexpr std::uint32_t TrianglesPerLeaf = 8;

Vec3 Middle(const Triangle& triangle) {
    return (triangle[0] + triangle[1] + triangle[2]) / 3.0F;
}

/// Splits the triangles of `nodes[index]` about the middle one along the longest side of their middles' box.
void Split(SightTree& tree, std::size_t index) {
    const SightNode node = tree.nodes[index];
    if (node.count <= TrianglesPerLeaf) {
        return;
    }
    const auto begin = tree.triangles.begin() + node.first;
    const auto end = begin + node.count;
    Bounds middles;
    std::for_each(begin, end, [&](const Triangle& triangle) { middles.Include(Middle(triangle)); });
    const Vec3 size = middles.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const auto half = begin + node.count / 2;
    std::nth_element(begin, half, end, [axis](const Triangle& one, const Triangle& other) {
        return Middle(one)[axis] < Middle(other)[axis];
    });

    const auto children = static_cast<std::uint32_t>(tree.nodes.size());
    for (const auto& [from, to] : {std::pair(begin, half), std::pair(half, end)}) {
        SightNode child{.first = static_cast<std::uint32_t>(from - tree.triangles.begin()),
                        .count = static_cast<std::uint32_t>(to - from)};
        std::for_each(from, to, [&](const Triangle& triangle) {
            for (const Vec3& corner : triangle) {
                child.bounds.Include(corner);
            }
        });
        tree.nodes.push_back(child);
    }
    tree.nodes[index].first = children;
    tree.nodes[index].count = 0;
    Split(tree, children);
    Split(tree, children + 1);
}

void Build(SightTree& tree, const Geometry& geometry) {
    tree.triangles.clear();
    tree.nodes.clear();
    SightNode root;
    for (const std::vector<std::uint32_t>& slot : geometry.slots) {
        for (std::size_t index = 0; index + 2 < slot.size(); index += 3) {
            Triangle triangle;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                triangle[corner] = geometry.vertices.at(slot[index + corner]).position;
                root.bounds.Include(triangle[corner]);
            }
            tree.triangles.push_back(triangle);
        }
    }
    root.count = static_cast<std::uint32_t>(tree.triangles.size());
    tree.nodes.push_back(root);
    Split(tree, 0);
}

const SightTree& TreeOf(const std::shared_ptr<const Mesh>& mesh) {
    // Keyed by address, and checked against the mesh itself, since a freed mesh's address may be taken again.
    static std::unordered_map<const Mesh*, SightTree> cache;
    if (const auto found = cache.find(mesh.get()); found != cache.end() && found->second.mesh.lock() == mesh) {
        return found->second;
    }
    std::erase_if(cache, [](const auto& entry) { return entry.second.mesh.expired(); });
    SightTree& fresh = cache[mesh.get()];
    fresh.mesh = mesh;
    Build(fresh, mesh->Data());
    return fresh;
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
float SegmentMeets(const Triangle& triangle, Vec3 from, Vec3 along) {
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

/// Whether the segment from `from` along `along`, in the mesh's own space, meets one of its triangles.
bool TreeBlocks(const Mesh& mesh, const SightTree& tree, Vec3 from, Vec3 along) {
    if (!SegmentCrossesBox(mesh.LocalBounds(), from, along)) {
        return false;
    }
    // Short of the point by a hair, so that a surface does not hide itself.
    constexpr float Short = 0.995F;
    // The halves of a split are never empty, so the tree is far shallower than this.
    std::array<std::uint32_t, 64> pending{0};
    std::size_t waiting = 1;
    while (waiting > 0) {
        const SightNode& node = tree.nodes[pending[--waiting]];
        if (!SegmentCrossesBox(node.bounds, from, along)) {
            continue;
        }
        if (node.count == 0) {
            pending[waiting++] = node.first;
            pending[waiting++] = node.first + 1;
            continue;
        }
        for (std::uint32_t index = node.first; index < node.first + node.count; ++index) {
            const float at = SegmentMeets(tree.triangles[index], from, along);
            if (at > 0.0F && at < Short) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, Vec3 point) {
    return BlocksSight(renderer, eye, std::span(&point, 1));
}

bool BlocksSight(const MeshRenderer& renderer, Vec3 eye, std::span<const Vec3> points) {
    if (!renderer.mesh) {
        return false;
    }
    const SightTree& tree = TreeOf(renderer.mesh);
    const Mat4 toLocal = glm::inverse(renderer.Object()->WorldMatrix());
    const Vec3 from = toLocal * Vec4(eye, 1.0F);
    return std::ranges::any_of(points, [&](const Vec3& point) {
        return TreeBlocks(*renderer.mesh, tree, from, Vec3(toLocal * Vec4(point, 1.0F)) - from);
    });
}

} // namespace Engine
