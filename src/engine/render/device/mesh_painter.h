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
    MeshPainter();
    ~MeshPainter();

    /// Takes this frame's view and light.
    void BeginFrame(const Mat4& viewProjection, Vec3 eye, const Light* light);
    /// Draws the shadow map, if the light casts shadows; it leaves its own target bound.
    void DrawShadows(std::span<MeshRenderer* const> renderers);
    void Draw(MeshRenderer& renderer, MeshBuffers& buffers, int slot);

private:
    void SetLighting(const Mat4& world);

    Shader _shader{"mesh", {"TEXTURED", "MASKED", "CUTOUT", "BLENDED", "SHADOWED"}};
    Shader _depthShader{"depth", {}};
    GLuint _shadowMap = 0;
    GLuint _shadowTarget = 0;

    Mat4 _viewProjection;
    Vec3 _eye;
    LightSettings _light;
    Quat _lightRotation;
    Mat4 _lightProjection;
    bool _hasShadows = false;
};

} // namespace Engine
