#pragma once

#include "engine/ui/graphic.h"

namespace Tovarin::UI::Widgets {

/// A black outline around the graphic on the same object, made of four shifted copies behind it.
class UIOutline : public Engine::MeshEffect {
public:
    static constexpr float MaxEffectDistance = 600.0F;

    Engine::Vec2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Engine::Vec2 distance);

    /// Whether the outline fades with the graphic.
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool useGraphicAlpha);

    void ModifyMesh(Engine::UiMesh& mesh) override;

private:
    Engine::Vec2 _effectDistance{1.0F, -1.0F};
    bool _useGraphicAlpha = true;
};

} // namespace Tovarin::UI::Widgets
