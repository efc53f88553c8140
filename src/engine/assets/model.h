#pragma once

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

class MeshRenderer;

/// Colours by name, which replace those of a model's own palette.
using ModelPalette = std::map<std::string, Color, std::less<>>;

/// A model file with all its parts merged into one mesh. docs/models.md describes the files.
struct Model {
    /// A named place: an anchor, or a joint when parts hang on it. Parents come before their children.
    struct Node {
        std::string name;
        std::size_t parent = 0; ///< 0 is the model's own object and n the nth node, as for `MeshVertex::joint`.
        Vec3 position{0.0F};
        Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
        Vec3 scale{1.0F};
    };

    struct Blob {
        std::size_t parent = 0;
        Vec3 position{0.0F};
        Vec2 size{1.0F};
        float strength = 0.0F;
    };

    MeshHandle mesh;
    std::vector<MaterialHandle> materials;
    std::vector<Node> nodes;
    std::vector<Blob> blobs;
    std::shared_ptr<const AnimationClips> clips; ///< Empty when it has none.
    bool isJointed = false;
    bool castsShadow = true;
    bool receivesShadow = true;
};

using ModelHandle = std::shared_ptr<const Model>;

namespace Assets {

/// "figures/ada" is assets/models/figures/ada.json. A missing or malformed file throws an error that names it.
ModelHandle LoadModel(std::string_view name, const ModelPalette& palette = {});
bool HasModel(std::string_view name);
/// Part of `UnloadUnused`.
void UnloadUnusedModels();

} // namespace Assets

/// Dresses an object as the model: a `MeshRenderer`, an `Animator` if the model has clips, and a child object for each
/// node, to be found by its name.
Ref<MeshRenderer> AddModel(const Ref<SceneObject>& object, std::string_view name, const ModelPalette& palette = {});
/// `AddModel` on a new child of `parent`, which is named after the model.
Ref<SceneObject> BuildModel(const Ref<SceneObject>& parent, std::string_view name, const ModelPalette& palette = {});

} // namespace Engine
