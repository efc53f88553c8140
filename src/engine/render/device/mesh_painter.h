#pragma once

#include "engine/render/device/shader.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {

/// The volume that a view-projection matrix shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> _planes;
};

/// Draws lit meshes, and the shadow map that they are lit by.
class MeshPainter {
public:
    /// As many renderers as one call can draw; the mesh shader holds a place for each.
    static constexpr std::size_t MostInstances = 24;

    MeshPainter();
    ~MeshPainter();

    /// Takes this frame's view and light.
    void BeginFrame(const Mat4& viewProjection, Vec3 eye, const Light* light);
    /// Draws the shadow map, if the light casts shadows; it leaves its own target bound.
    void DrawShadows(std::span<MeshRenderer* const> renderers);
    /// Draws a slot of up to `MostInstances` renderers in one call. They must share `buffers` and that slot's
    /// effective material, receive shadows alike and all be mirrored or none.
    void Draw(std::span<MeshRenderer* const> renderers, MeshBuffers& buffers, int slot);

private:
    void SetLighting(std::span<MeshRenderer* const> renderers);

    Shader _shader{"mesh", {"TEXTURED", "MASKED", "CUTOUT", "BLENDED", "SHADOWED"}};
    Shader _depthShader{"depth", {}};
    GLuint _shadowMap = 0;
    GLuint _shadowTarget = 0;

    Mat4 _viewProjection;
    Vec3 _eye;
    LightSettings _light;
    Quat _lightRotation;
    Vec3 _lightPosition;
    Mat4 _lightProjection;
    bool _hasShadows = false;
    std::vector<Mat4> _worlds;
    std::vector<glm::mat3> _normalTransforms;
};

} // namespace Engine
