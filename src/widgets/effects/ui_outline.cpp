/*
 * Builds the outline from black, shifted copies of the graphic's own vertices, and marks the
 * graphic dirty when a setting changes.
 */
#include "widgets/effects/ui_outline.h"

#include "widgets/pools/object_pool.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void UIOutline::SetEffectDistance(Vec2 distance) {
    constexpr float SmallestChange = 0.00001F;
    // Clamped per axis before the comparison, so going from 600 to 900 counts as no change and
    // marks nothing dirty.
    distance = glm::clamp(distance, -MaxEffectDistance, MaxEffectDistance);
    if (glm::distance(distance, _effectDistance) >= SmallestChange) {
        _effectDistance = distance;
        MarkGraphicDirty();
    }
}

void UIOutline::SetUseGraphicAlpha(bool useGraphicAlpha) {
    _useGraphicAlpha = useGraphicAlpha;
    MarkGraphicDirty();
}

void UIOutline::ModifyMesh(UiMesh& mesh) {
    UiMesh& outlined = ListPool<UiVertex>::Get();
    for (const Vec2& corner : {Vec2(1.0F, 1.0F), Vec2(1.0F, -1.0F), Vec2(-1.0F, 1.0F), Vec2(-1.0F, -1.0F)}) {
        for (UiVertex vertex : mesh) {
            vertex.position += Vec3(corner * _effectDistance, 0.0F);
            vertex.color = Color::Black().WithAlpha(_useGraphicAlpha ? vertex.color.a : 1.0F);
            outlined.push_back(vertex);
        }
    }
    // The copies go before the original vertices, so they are drawn first and lie behind; 6
    // vertices become 30.
    mesh.insert(mesh.begin(), outlined.begin(), outlined.end());
    ListPool<UiVertex>::Release(outlined);
}

} // namespace Tovarin::UI::Widgets
