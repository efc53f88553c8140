#pragma once

#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace Engine {

/// A ribbon with round ends through points in world space, turned to the viewer.
class LineRenderer : public Drawable {
public:
    std::vector<Vec3> points;
    float startWidth = 0.05F;
    float endWidth = 0.05F;
    /// Only its colour and whether it is additive count. None: white.
    MaterialHandle material;
    /// A border on each side, which keeps a thin line readable on any ground.
    float outlineWidth = 0.0F;
    Color outlineColor{0.0F, 0.0F, 0.0F, 1.0F};

    void Draw(TriangleBatch& batch, const DrawView& view) override;

private:
    void DrawRibbon(TriangleBatch& batch, const DrawView& view, float margin, Color color) const;
};

} // namespace Engine
