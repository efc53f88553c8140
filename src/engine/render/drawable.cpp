/*
 * Keeps each enabled drawable in one list, in the order they were enabled, which `All` returns by
 * reference.
 */
#include "engine/render/drawable.h"

namespace Engine {

namespace {

std::vector<Drawable*> enabledDrawables;

} // namespace

const std::vector<Drawable*>& Drawable::All() {
    return enabledDrawables;
}

void Drawable::OnEnable() {
    enabledDrawables.push_back(this);
}

void Drawable::OnDisable() {
    std::erase(enabledDrawables, this);
}

} // namespace Engine
