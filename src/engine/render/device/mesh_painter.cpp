/*
 * Draws meshes in two passes that share one frame's light. BeginFrame stores the view, the light's
 * settings and its projection, and has to come first. DrawShadows then renders the casters' depth
 * from the light's side, and Draw renders one slot of a group of like renderers as instances, lit
 * with that map. Draw sets neither framebuffer nor viewport, so the caller must bind its target
 * again after DrawShadows.
 */
#include "engine/render/device/mesh_painter.h"

#include "engine/render/device/mesh_buffers.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

constexpr GLsizei ShadowMapSize = 1024;
constexpr int ShadowUnit = 2;
/// The key light at intensity 1; the fill makes up the rest of full brightness.
constexpr float KeyShare = 0.44F;
/// Against a surface shadowing itself, in shadow-map texels.
constexpr float ShadowSlopeBias = 2.5F;
constexpr float ShadowDepthBias = 24.0F;

// Bits of the mesh shader's feature set. Each must keep the place of its name in _shader's list:
// Blended is 8, bit 3, and so the fourth name.
constexpr unsigned Textured = 1U;
constexpr unsigned Masked = 2U;
constexpr unsigned Cutout = 4U;
constexpr unsigned Blended = 8U;
constexpr unsigned Shadowed = 16U;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

void BindTexture(int unit, const TextureHandle& texture) {
    if (texture) {
        glActiveTexture(GL_TEXTURE0 + unit);
        texture->Bind();
    }
}

/// A mirrored object shows its triangles the other way round.
void SetWinding(const Mat4& world) {
    glFrontFace(glm::determinant(glm::mat3(world)) < 0.0F ? GL_CCW : GL_CW);
}

} // namespace

Frustum::Frustum(const Mat4& viewProjection) {
    // A point is inside when its clip-space x, y and z lie between -w and w. The last row plus or
    // minus another row turns each of these six tests into a plane that gives 0 or more on the
    // inner side.
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    return std::ranges::all_of(_planes, [&](const Vec4& plane) {
        // The box's corner furthest along the plane's normal; if even that lies outside, the whole
        // box does. A box near the frustum's edges can pass without being in view, which costs a
        // draw but loses nothing visible.
        const Vec3 furthest = glm::mix(bounds.min, bounds.max, glm::greaterThan(Vec3(plane), Vec3(0.0F)));
        return glm::dot(Vec3(plane), furthest) + plane.w >= 0.0F;
    });
}

MeshPainter::MeshPainter() {
    glGenTextures(1, &_shadowMap);
    // This class binds the map to its unit just here; Draw binds only units 0 and 1 and relies on
    // that.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, ShadowMapSize, ShadowMapSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the outcome of a depth comparison instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    glGenFramebuffers(1, &_shadowTarget);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowTarget);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
}

MeshPainter::~MeshPainter() {
    glDeleteFramebuffers(1, &_shadowTarget);
    glDeleteTextures(1, &_shadowMap);
}

void MeshPainter::BeginFrame(const Mat4& viewProjection, Vec3 eye, const Light* light) {
    _viewProjection = viewProjection;
    _eye = eye;
    _light = light != nullptr ? static_cast<const LightSettings&>(*light) : LightSettings();
    _lightRotation = light != nullptr ? light->Object()->Rotation() : Euler(Light::DefaultAngles);
    _hasShadows = _light.castsShadows && Renderer::ShadowsEnabled();

    _lightPosition = light != nullptr ? light->Object()->Position() : Vec3(0.0F);
    const float radius = _light.shadowRadius;
    // The box reaches behind the light's position as well as ahead, so casters there count too: a
    // radius of 10 covers 20 by 20, and -30 to 30 in depth.
    _lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, -3.0F * radius, 3.0F * radius) *
                       glm::translate(glm::mat4_cast(glm::conjugate(_lightRotation)), -_lightPosition);
}

void MeshPainter::DrawShadows(std::span<MeshRenderer* const> renderers) {
    if (!_hasShadows) {
        return;
    }

    // The map's outermost texels stay clear, which lights everything beyond it.
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowTarget);
    glViewport(1, 1, ShadowMapSize - 2, ShadowMapSize - 2);
    // Clearing obeys the depth mask, which an earlier blended draw may have left off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(ShadowSlopeBias, ShadowDepthBias);
    glEnable(GL_CULL_FACE);
    _depthShader.Use();

    const Frustum frustum(_lightProjection);
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->castsShadow || !frustum.Touches(renderer->WorldBounds())) {
            continue;
        }

        const Mat4& world = renderer->Object()->WorldMatrix();
        const MeshBuffers& buffers = renderer->PosedBuffers();
        _depthShader.Set("transform", _lightProjection * world);
        SetWinding(world);

        // Only opaque slots cast, and neighbouring ones do so in one call.
        const std::size_t slotCount = renderer->mesh->Data().slots.size();
        std::size_t first = 0;
        // The extra round past the last slot draws the final run. For slots opaque, opaque,
        // blended, opaque the calls are 0 to 2 and 3 to 4.
        for (std::size_t slot = 0; slot <= slotCount; ++slot) {
            if (slot == slotCount || renderer->EffectiveMaterial(static_cast<int>(slot)).blend != BlendMode::Opaque) {
                buffers.DrawSlots(first, slot);
                first = slot + 1;
            }
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPainter::Draw(std::span<MeshRenderer* const> renderers, MeshBuffers& buffers, int slot) {
    // The first renderer stands for the whole group, which must not be empty.
    const MeshRenderer& first = *renderers.front();
    const Material material = first.EffectiveMaterial(slot);
    const bool isShadowed = _hasShadows && first.receivesShadow && material.isLit;

    // Has to come before the uniforms below, as they go to the program in use.
    _shader.Use((material.texture ? Textured : 0U) | (material.mask ? Masked : 0U) |
                (material.blend == BlendMode::Cutout ? Cutout : 0U) | (material.IsBlended() ? Blended : 0U) |
                (isShadowed ? Shadowed : 0U));
    BindTexture(0, material.texture);
    BindTexture(1, material.mask);
    _shader.Set("mask", 1);
    _shader.Set("shadowMap", ShadowUnit);
    _shader.Set("tint", material.color);
    _shader.Set("isLit", material.isLit ? 1 : 0);
    _shader.Set("isAdditive", material.blend == BlendMode::Additive ? 1 : 0);
    SetLighting(renderers);

    SetWinding(first.Object()->WorldMatrix());
    Device::Switch(GL_CULL_FACE, !material.isTwoSided);
    Device::Switch(GL_BLEND, material.IsBlended());
    // Blended surfaces write no depth, so they cannot hide what is drawn behind them later.
    glDepthMask(material.IsBlended() ? GL_FALSE : GL_TRUE);
    buffers.DrawSlots(slot, slot + 1, static_cast<int>(renderers.size()));
}

void MeshPainter::SetLighting(std::span<MeshRenderer* const> renderers) {
    // Matches the viewport in DrawShadows: 0.5 - 1/1024 sends clip-space -1 and 1 to 1/1024 and
    // 1023/1024 of the map, just inside its clear border. Depth goes from -1 to 1 into 0 to 1.
    constexpr float Inset = 0.5F - 1.0F / ShadowMapSize;
    const Mat4 toMap = glm::scale(glm::translate(Mat4(1.0F), Vec3(0.5F)), Vec3(Inset, Inset, 0.5F));

    _worlds.clear();
    _normalTransforms.clear();
    for (const MeshRenderer* renderer : renderers) {
        _worlds.push_back(renderer->Object()->WorldMatrix());
        _normalTransforms.push_back(NormalTransform(_worlds.back()));
    }
    _shader.Set("world", std::span<const Mat4>(_worlds));
    _shader.Set("normalTransform", std::span<const glm::mat3>(_normalTransforms));
    _shader.Set("viewProjection", _viewProjection);
    _shader.Set("worldToShadowMap", toMap * _lightProjection);
    _shader.Set("eye", _eye);
    _shader.Set("toLight", _lightRotation * -Axis::Forward);
    _shader.Set("keyColor", Rgb(_light.color) * _light.intensity * KeyShare);
    _shader.Set("skyColor", Rgb(_light.skyColor));
    _shader.Set("groundColor", Rgb(_light.groundColor));
    _shader.Set("rimColor", Rgb(_light.rimColor));
    _shader.Set("beamCenter", _lightPosition);
    _shader.Set("beamRadius", _light.beamRadius);
    _shader.Set("beamGain", _light.beamGain);
}

} // namespace Engine
