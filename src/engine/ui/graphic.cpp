/*
 * Caches a graphic's mesh and rebuilds it on request when it was marked dirty or its rectangle
 * changed, so a resize needs no call to MarkDirty().
 */
#include "engine/ui/graphic.h"

namespace Engine {

void Graphic::SetColor(Color color) {
    if (std::exchange(_color, color) != color) {
        MarkDirty();
    }
}

void Graphic::SetTint(Color tint) {
    if (std::exchange(_tint, tint) != tint) {
        MarkDirty();
    }
}

Ref<RectTransform> Graphic::GetRect() const {
    if (!_rect) {
        _rect = RectOf(*this);
    }
    return _rect;
}

const UiMesh& Graphic::Mesh() {
    const Rect rect = GetRect()->LocalRect();
    if (!_isDirty && rect == _meshRect) {
        return _mesh;
    }

    // Cleared before building, so that a change marked meanwhile still causes another build.
    _isDirty = false;
    _meshRect = rect;
    _mesh.clear();
    BuildMesh(_mesh, rect, _color * _tint);

    // Effects run in component order, each on the result of the one before.
    for (const auto& component : Object()->Components()) {
        auto* effect = dynamic_cast<MeshEffect*>(component.get());
        if (effect != nullptr && effect->IsActiveAndEnabled()) {
            effect->ModifyMesh(_mesh);
        }
    }
    return _mesh;
}

void MeshEffect::MarkGraphicDirty() const {
    if (const Ref<Graphic> graphic = Object()->Get<Graphic>()) {
        graphic->MarkDirty();
    }
}

} // namespace Engine
