#pragma once

#include "engine/render/drawable.h"
#include "engine/render/texture.h"

#include <optional>

namespace Engine {

/// An unlit picture in its object's x-y plane, centred on it and upright when seen from -z. On something that lies
/// flat, like a card, turn it by (90, 0, 0). `SetEnabled(false)` hides it.
class SpriteRenderer : public Drawable {
public:
    static constexpr float PixelsPerUnit = 100.0F;

    /// Without one, nothing is drawn.
    SpriteHandle sprite;
    Color color{1.0F, 1.0F, 1.0F, 1.0F};
    /// In local units, whatever the sprite; by default the sprite's own size at `PixelsPerUnit`.
    std::optional<Vec2> size;
    bool isAdditive = false;
    /// Turns to the viewer, whatever the object's rotation.
    bool facesViewer = false;

    void Draw(TriangleBatch& batch, const DrawView& view) override;
};

} // namespace Engine
