/*
 * Packs a geometry's slots into one index buffer beside one vertex buffer, so that neighbouring
 * slots can be drawn in a single call. Vertices can be replaced later while the indices stay, so
 * new ones must keep the old numbering.
 */
#include "engine/render/device/mesh_buffers.h"

namespace Engine {

MeshBuffers::MeshBuffers(const Geometry& geometry) {
    std::vector<std::uint32_t> indices;
    for (const std::vector<std::uint32_t>& slot : geometry.slots) {
        _slotStarts.push_back(indices.size());
        indices.insert(indices.end(), slot.begin(), slot.end());
    }
    // A last entry marks the end: slots of 6 and 3 indices give 0, 6, 9, so slot 1 has 9 - 6 = 3
    // corners from index 6 on.
    _slotStarts.push_back(indices.size());

    glGenVertexArrays(1, &_layout);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_layout);
    // The layout records the index buffer bound while it is current, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    // Leaves the vertex buffer bound, which the attributes below get tied to.
    ReplaceVertices(geometry.vertices);

    Device::SetAttribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Device::SetAttribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Device::SetAttribute(2, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    Device::SetAttribute(3, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
    Device::SetAttribute(4, 2, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, gloss));
}

MeshBuffers::~MeshBuffers() {
    // In a later generation these numbers may name other objects, which deleting would destroy.
    if (IsCurrent()) {
        glDeleteVertexArrays(1, &_layout);
        glDeleteBuffers(1, &_vertices);
        glDeleteBuffers(1, &_indices);
    }
}

void MeshBuffers::ReplaceVertices(std::span<const MeshVertex> vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_DYNAMIC_DRAW);
}

void MeshBuffers::DrawSlots(std::size_t first, std::size_t end, int instances) const {
    const auto corners = static_cast<GLsizei>(_slotStarts[end] - _slotStarts[first]);
    // The range may be empty: DrawShadows passes 0 to 0 when the first slot is not opaque.
    if (corners > 0) {
        glBindVertexArray(_layout);
        glDrawElementsInstanced(GL_TRIANGLES, corners, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(_slotStarts[first] * sizeof(std::uint32_t)), instances);
        Device::CountDraw(corners * instances);
    }
}

} // namespace Engine
