/*
 * Keeps the enabled lights in the order they were enabled; when the last is disabled, the one
 * before takes over.
 */
#include "engine/render/light.h"

#include <vector>

namespace Engine {

namespace {

std::vector<Light*> enabledLights;

} // namespace

Light* Light::Active() {
    return enabledLights.empty() ? nullptr : enabledLights.back();
}

void Light::OnEnable() {
    enabledLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabledLights, this);
}

} // namespace Engine
