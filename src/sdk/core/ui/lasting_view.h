#pragma once

#include "engine/scene/scene.h"

namespace Tovarin::MarketingSDK::Core::UI {

/// An instance of a template that survives scene loads; empty when there is no template.
template <class View>
Engine::Ref<View> CreateLastingView(const Engine::Template<View>& prefab) {
    if (!prefab) {
        return {};
    }

    return Engine::Instantiate([&prefab](Engine::SceneObject& root) {
        Engine::Scene::KeepAcrossLoads(root);
        return prefab(root);
    });
}

} // namespace Tovarin::MarketingSDK::Core::UI
