/*
 * Keeps loaded models in a cache and dresses scene objects with them. AddModel gets a model from
 * the cache, builds child objects for its nodes and blobs, and then gives the object a renderer
 * that shares the model's mesh and takes over its settings. The cache holds its models until
 * UnloadUnusedModels finds that nothing else uses them.
 */
#include "engine/assets/model.h"

#include "engine/assets/model_reader.h"
#include "engine/core/log.h"
#include "engine/render/contact_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

std::map<std::string, ModelHandle> models;

} // namespace

// The key is the name followed by the palette, such as "figures/ada coat=1,0,0,1", so one file
// under two palettes makes two models. The palette is a sorted map, so equal palettes give equal
// keys. If ReadModel throws, nothing is stored.
ModelHandle Assets::LoadModel(std::string_view name, const ModelPalette& palette) {
    std::string key(name);
    for (const auto& [colorName, color] : palette) {
        key += fmt::format(" {}={},{},{},{}", colorName, color.r, color.g, color.b, color.a);
    }

    auto found = models.find(key);
    if (found == models.end()) {
        found = models.emplace(key, std::make_shared<Model>(ReadModel(name, palette))).first;
    }
    return found->second;
}

bool Assets::HasModel(std::string_view name) {
    return FileSystem::Exists(ModelFile(name));
}

void Assets::UnloadUnusedModels() {
    // A renderer holds the mesh but not the model, so the mesh's own count has to be tested too.
    std::erase_if(
        models, [](const auto& entry) { return entry.second.use_count() == 1 && entry.second->mesh.use_count() == 1; });
}

Ref<MeshRenderer> AddModel(const Ref<SceneObject>& object, std::string_view name, const ModelPalette& palette) {
    const ModelHandle model = Assets::LoadModel(name, palette);

    // Index 0 is the object itself and n the nth node, which matches the parent numbers of nodes
    // and blobs.
    std::vector<Ref<SceneObject>> places{object};
    for (const Model::Node& node : model->nodes) {
        const Ref<SceneObject> child = places[node.parent]->AddChild(node.name, node.position);
        child->SetLocalRotation(node.rotation);
        child->SetLocalScale(node.scale);
        places.push_back(child);
    }
    for (const Model::Blob& blob : model->blobs) {
        const Ref<ContactShadow> shadow = places[blob.parent]->AddChild("Blob", blob.position)->Add<ContactShadow>();
        shadow->size = blob.size;
        shadow->strength = blob.strength;
    }

    const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
    renderer->mesh = model->mesh;
    renderer->materials = model->materials;
    renderer->castsShadow = model->castsShadow;
    renderer->receivesShadow = model->receivesShadow;
    if (model->isJointed) {
        // The object itself is left out, so joints[0] is node 1.
        renderer->joints.assign(places.begin() + 1, places.end());
    }
    if (model->clips) {
        object->Add<Animator>()->clips = model->clips;
    }
    return renderer;
}

Ref<SceneObject> BuildModel(const Ref<SceneObject>& parent, std::string_view name, const ModelPalette& palette) {
    const Ref<SceneObject> object = SceneObject::Create(std::string(name), parent);
    AddModel(object, name, palette);
    return object;
}

} // namespace Engine
