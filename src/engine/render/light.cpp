#include "engine/render/light.h"

#include <vector>

namespace Engine {

namespace {

std::vector<Light*> switchedOn;

} // namespace

Light* Light::Active() {
    return switchedOn.empty() ? nullptr : switchedOn.back();
}

void Light::OnEnable() {
    switchedOn.push_back(this);
}

void Light::OnDisable() {
    std::erase(switchedOn, this);
}

} // namespace Engine
