#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/listed_component.h"

#include <span>

namespace Engine {

class SplineBend;

/// Draws a mesh at its object, with one draw call for each material slot, which renderers that show the same mesh
/// with the same opaque materials share. `SetEnabled(false)` hides it.
///
/// A mesh may be posed: by blend shapes, by joints that each carry their vertices rigidly, and by a `SplineBend`.
/// Posing happens only when the mesh is drawn and something has changed.
class MeshRenderer : public ListedComponent<MeshRenderer> {
public:
    static constexpr float FullBlendWeight = 100.0F;

    MeshHandle mesh;
    /// One to a slot. A slot without one is plain, lit and white.
    std::vector<MaterialHandle> materials;
    /// Vertices of joint n > 0 are local to `joints[n - 1]`, which lies below this object, and vanish while that is
    /// switched off.
    std::vector<Ref<SceneObject>> joints;
    bool castsShadow = true;
    bool receivesShadow = true;
    /// Where its blended slots come among the drawables.
    int sortingOrder = 0;

    MeshRenderer();
    ~MeshRenderer() override;

    /// This renderer's own colour and textures for a slot: `Override(2).texture = picture`.
    MaterialOverride& Override(int slot);
    /// The slot's material with the overrides applied.
    Material EffectiveMaterial(int slot) const;

    /// Weights run from 0 to 100. A blend shape that the mesh lacks keeps its weight and moves nothing.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// The mesh's vertices as they stand now, local to this object.
    std::vector<MeshVertex> PosedVertices() const;
    /// Encloses the mesh at rest, in world space.
    Bounds WorldBounds() const;

    /// For the renderer: the device's copy of the mesh as it stands now.
    MeshBuffers& PosedBuffers();

private:
    friend class SplineBend;

    std::vector<Mat4> JointMatrices() const;

    std::vector<MaterialOverride> _overrides;
    std::vector<float> _blendWeights;
    Ref<SplineBend> _bend;

    std::unique_ptr<MeshBuffers> _posedBuffers;
    MeshHandle _posedMesh;
    std::vector<Mat4> _posedJoints;
    std::vector<float> _posedWeights;
};

} // namespace Engine
