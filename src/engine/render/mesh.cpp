/*
 * Merges geometry under a transform and holds finished meshes with their bounds and device
 * buffers. Appending bakes the transform into copies of the vertices and keeps the front faces in
 * front when it mirrors.
 */
#include "engine/render/mesh.h"

#include "engine/render/device/mesh_buffers.h"

namespace Engine {

glm::mat3 NormalTransform(const Mat4& transform) {
    const glm::mat3 axes(transform);
    // Cofactors are the inverse transpose times the determinant, found without dividing, so a
    // flattened axis yields no infinities. A scale of (2, 1, 1) gives (1, 2, 2). A mirroring would
    // turn every normal inside out, hence the change of sign below.
    const glm::mat3 cofactors(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]), glm::cross(axes[0], axes[1]));
    return glm::determinant(axes) < 0.0F ? -cofactors : cofactors;
}

void Geometry::Append(const Geometry& other, const Mat4& transform, std::size_t slot) {
    const bool isMirrored = glm::determinant(glm::mat3(transform)) < 0.0F;
    const glm::mat3 normalTransform = NormalTransform(transform);

    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (MeshVertex vertex : other.vertices) {
        vertex.position = Vec3(transform * Vec4(vertex.position, 1.0F));
        const Vec3 normal = normalTransform * vertex.normal;
        // Flattening can reduce a normal to zero; normalizing that would give NaN, so the vertex
        // keeps its old normal.
        if (glm::dot(normal, normal) > 0.0F) {
            vertex.normal = glm::normalize(normal);
        }
        vertices.push_back(vertex);
    }

    slots.resize(std::max(slots.size(), slot + 1));
    for (const std::vector<std::uint32_t>& indices : other.slots) {
        for (std::size_t corner = 0; corner < indices.size(); corner += 3) {
            slots[slot].push_back(first + indices[corner]);
            // Mirroring reverses the winding; swapping two corners restores it.
            slots[slot].push_back(first + indices[corner + (isMirrored ? 2 : 1)]);
            slots[slot].push_back(first + indices[corner + (isMirrored ? 1 : 2)]);
        }
    }
}

Mesh::Mesh(Geometry geometry) : _geometry(std::move(geometry)) {
    for (const MeshVertex& vertex : _geometry.vertices) {
        _bounds.Include(vertex.position);
    }
}

Mesh::Mesh(Geometry geometry, const Bounds& bounds) : _geometry(std::move(geometry)), _bounds(bounds) {}

Mesh::~Mesh() = default;

MeshBuffers& Mesh::Buffers() const {
    // Buffers are made on first use and again once they are no longer current, so a reference
    // should not be kept across calls.
    if (!_buffers || !_buffers->IsCurrent()) {
        _buffers = std::make_unique<MeshBuffers>(_geometry);
    }
    return *_buffers;
}

} // namespace Engine
