#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class MeshBuffers;

struct MeshVertex {
    Vec3 position{0.0F};
    Vec3 normal{0.0F, 1.0F, 0.0F};
    Vec2 uv{0.0F};
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
    std::uint8_t gloss = 0; ///< Strength of the highlight.
    std::uint8_t glow = 0;  ///< How far the surface ignores the light and shows its own colour.
    std::uint16_t joint = 0;
};

/// An axis-aligned box; empty until it is given a point.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    void Include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5F; }
    Vec3 Size() const { return max - min; }
};

/// Turns normals as `transform` turns a surface, though not to unit length. It survives a scale of zero.
glm::mat3 NormalTransform(const Mat4& transform);

/// Triangles in one or more material slots. Seen from its front, a triangle runs clockwise.
struct Geometry {
    /// Where one vertex goes when a blend shape has its full weight.
    struct Offset {
        std::uint32_t vertex = 0;
        Vec3 position{0.0F};
    };

    std::vector<MeshVertex> vertices;
    std::vector<std::vector<std::uint32_t>> slots; ///< For each material slot, three indices to a triangle.
    std::vector<std::vector<Offset>> blendShapes;

    /// Adds all of `other`'s triangles to one slot, moved by `transform`, which may mirror.
    void Append(const Geometry& other, const Mat4& transform, std::size_t slot);
};

/// Geometry that never changes, shared by every renderer that shows it. It reaches the device when first drawn.
class Mesh {
public:
    explicit Mesh(Geometry geometry);
    /// For a jointed mesh, whose vertices do not tell where it is: `bounds` encloses it at rest.
    Mesh(Geometry geometry, const Bounds& bounds);
    ~Mesh();

    const Geometry& Data() const { return _geometry; }
    const Bounds& LocalBounds() const { return _bounds; }

    /// For the renderer.
    MeshBuffers& Buffers() const;

private:
    Geometry _geometry;
    Bounds _bounds;
    mutable std::unique_ptr<MeshBuffers> _buffers;
};

using MeshHandle = std::shared_ptr<const Mesh>;

} // namespace Engine
