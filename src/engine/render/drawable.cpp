#include "engine/render/drawable.h"

namespace Engine {

namespace {

std::vector<Drawable*> switchedOn;

} // namespace

const std::vector<Drawable*>& Drawable::All() {
    return switchedOn;
}

void Drawable::OnEnable() {
    switchedOn.push_back(this);
}

void Drawable::OnDisable() {
    std::erase(switchedOn, this);
}

} // namespace Engine
