/*
 * Works out how a mesh looks and stands for one renderer. Materials are copied and then overlaid
 * with the overrides, while vertices pass through blend shapes, joints and bend, in that order. An
 * unposed renderer uses the mesh's shared buffers; a posed one fills buffers of its own, and
 * remembers the joints and weights they were filled with to avoid needless uploads.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/render/device/mesh_buffers.h"
#include "engine/render/spline.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// How far joints and bends may carry a mesh out of its resting bounds, as a share of their diagonal.
constexpr float JointSlack = 0.15F;
constexpr float BendSlack = 1.0F;

// Elements added on the way are value-initialized, so skipped weights are 0 and skipped overrides
// change nothing. The reference lasts only until the list grows again.
template <class Element>
Element& GrowTo(std::vector<Element>& list, int index) {
    if (index < 0) {
        throw ArgumentOutOfRangeError("index", index);
    }
    list.resize(std::max(list.size(), static_cast<std::size_t>(index) + 1));
    return list[index];
}

} // namespace

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

MaterialOverride& MeshRenderer::Override(int slot) {
    return GrowTo(_overrides, slot);
}

Material MeshRenderer::EffectiveMaterial(int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    // Works on a copy, since the material itself may be shared with other renderers.
    Material material = index < materials.size() && materials[index] ? *materials[index] : Material();
    if (index < _overrides.size()) {
        const MaterialOverride& own = _overrides[index];
        material.color = own.color.value_or(material.color);
        material.texture = own.texture ? own.texture : material.texture;
        material.mask = own.mask ? own.mask : material.mask;
    }
    return material;
}

float MeshRenderer::BlendShapeWeight(int index) const {
    // The cast turns a negative index into a huge one, so it reads as 0 here, whereas setting it
    // throws.
    return static_cast<std::size_t>(index) < _blendWeights.size() ? _blendWeights[index] : 0.0F;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    GrowTo(_blendWeights, index) = weight;
}

std::vector<Mat4> MeshRenderer::JointMatrices() const {
    // Entry 0 is the identity, for vertices that belong to no joint; this is why joint n is found
    // at `joints[n - 1]`.
    std::vector<Mat4> matrices{Mat4(1.0F)};
    const Mat4 toLocal = glm::inverse(Object()->WorldMatrix());
    for (const Ref<SceneObject>& joint : joints) {
        // If this object is itself inactive, the joints below it are too, so their state is
        // ignored and the pose stays whole. Otherwise a missing or inactive joint gets a zero
        // matrix, which collapses its vertices into one point.
        const bool isShown = joint && (joint->IsActiveInHierarchy() || !Object()->IsActiveInHierarchy());
        matrices.push_back(isShown ? toLocal * joint->WorldMatrix() : Mat4(0.0F));
    }
    return matrices;
}

std::vector<MeshVertex> MeshRenderer::PosedVertices() const {
    if (!mesh) {
        return {};
    }

    const Geometry& geometry = mesh->Data();
    std::vector<MeshVertex> vertices = geometry.vertices;
    // Offsets are added before the joints move anything, so they are in the same space as the
    // stored vertices. A weight of 50 adds half of each offset.
    for (std::size_t shape = 0; shape < std::min(geometry.blendShapes.size(), _blendWeights.size()); ++shape) {
        for (const Geometry::Offset& offset : geometry.blendShapes[shape]) {
            vertices[offset.vertex].position += offset.position * (_blendWeights[shape] / FullBlendWeight);
        }
    }

    if (!joints.empty()) {
        const std::vector<Mat4> matrices = JointMatrices();
        for (MeshVertex& vertex : vertices) {
            // `at` throws if a vertex names a joint that the renderer was not given.
            const Mat4& joint = matrices.at(vertex.joint);
            vertex.position = joint * Vec4(vertex.position, 1.0F);
            vertex.normal = joint * Vec4(vertex.normal, 0.0F);
        }
    }

    if (_bend) {
        _bend->Bend(vertices, mesh->LocalBounds());
    }
    return vertices;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh || mesh->LocalBounds().IsEmpty()) {
        return {Object()->Position(), Object()->Position()};
    }

    const Bounds& local = mesh->LocalBounds();
    const float slack = _bend ? BendSlack : joints.empty() ? 0.0F : JointSlack;
    // Slack is added on every side. For a 2 x 2 x 2 box the diagonal is about 3.46, so joints
    // widen each half from 1 to about 1.52.
    const Vec3 half = local.Size() * 0.5F + glm::length(local.Size()) * slack;
    const Mat4& world = Object()->WorldMatrix();
    // Absolute axes give the extent of the turned box: halves of 1 turned by 45 degrees about z
    // reach about 1.41 along x and y.
    const Vec3 reach = glm::abs(world[0]) * half.x + glm::abs(world[1]) * half.y + glm::abs(world[2]) * half.z;
    const Vec3 center = Object()->TransformPoint(local.Center());
    return {center - reach, center + reach};
}

MeshBuffers& MeshRenderer::PosedBuffers() {
    if (joints.empty() && _blendWeights.empty() && !_bend) {
        return mesh->Buffers();
    }

    // `_posedMesh` and `_posedBuffers` are set together, so once the meshes match there are
    // buffers to ask. `mesh` must not be null here.
    const bool isNew = _posedMesh != mesh || !_posedBuffers->IsCurrent();
    if (isNew) {
        _posedMesh = mesh;
        _posedBuffers = std::make_unique<MeshBuffers>(mesh->Data());
    }

    std::vector<Mat4> matrices = JointMatrices();
    // Joints and weights are compared with those of the last upload. Nothing here records the
    // state of a bend, so a bent mesh is posed again on each call.
    if (isNew || _bend || matrices != _posedJoints || _blendWeights != _posedWeights) {
        _posedJoints = std::move(matrices);
        _posedWeights = _blendWeights;
        _posedBuffers->ReplaceVertices(PosedVertices());
    }
    return *_posedBuffers;
}

} // namespace Engine
