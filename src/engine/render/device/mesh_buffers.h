#pragma once

#include "engine/render/device/device.h"
#include "engine/render/mesh.h"

#include <span>

namespace Engine {

/// A geometry's copy on the device.
class MeshBuffers {
public:
    explicit MeshBuffers(const Geometry& geometry);
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    bool IsCurrent() const { return _generation == Device::generation; }
    void ReplaceVertices(std::span<const MeshVertex> vertices);
    /// Draws the slots from `first` up to `end` in one call, `instances` times over.
    void DrawSlots(std::size_t first, std::size_t end, int instances = 1) const;

private:
    int _generation = Device::generation;
    GLuint _layout = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    std::vector<std::size_t> _slotStarts;
};

} // namespace Engine
