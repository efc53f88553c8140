#pragma once

#include "engine/core/math.h"
#include "engine/scene/listed_component.h"

namespace Engine {

class TriangleBatch;

/// How the viewer looks at what is being drawn, for things that turn to face them.
struct DrawView {
    Vec3 right{1.0F, 0.0F, 0.0F};
    Vec3 up{0.0F, 1.0F, 0.0F};
    Vec3 forward{0.0F, 0.0F, 1.0F};
    /// From world space to the batch's space: identity in the scene; on the screen, whatever the canvas needs to
    /// turn the world positions of its objects into pixels.
    Mat4 worldToBatch{1.0F};
};

/// Base of every component that draws through the triangle batch: sprites, lines, particles, world text, canvases.
///
/// In the scene, drawables come after the opaque meshes, by `sortingOrder` and then from far to near; they are hidden
/// by meshes in front of them and hide nothing themselves. Overlays come last, by `sortingOrder`, in screen pixels
/// from the bottom left.
class Drawable : public ListedComponent<Drawable> {
public:
    int sortingOrder = 0;

    /// Adds this frame's triangles. The batch arrives with its transform set to `view.worldToBatch`.
    /// Never called with drawing off, so nothing but the picture may depend on it.
    virtual void Draw(TriangleBatch& batch, const DrawView& view) = 0;

    virtual bool IsOverlay() const { return false; }
    /// A canvas says yes: the renderer then leaves every drawable below it alone, and the canvas calls their `Draw`
    /// as it walks its tree. That is how particles and sprites take their place among the UI's graphics.
    virtual bool DrawsDescendants() const { return false; }
};

} // namespace Engine
