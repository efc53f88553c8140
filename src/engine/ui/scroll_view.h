#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace Engine {

/// A window onto taller content that the finger drags up and down and that glides on when let go, in real time.
/// A `Mask` on the same object hides what is outside.
class ScrollView : public Component, public DragHandler {
public:
    /// A child with its anchor and its pivot at the top.
    Ref<RectTransform> content;

    /// How far the content has been pulled up, in canvas units.
    float Offset() const { return content->AnchoredPosition().y; }
    /// Stops at the content's ends.
    void SetOffset(float offset);

    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

private:
    void OnFrame() override;
    void OnDisable() override;

    float _speed = 0.0F;
    float _lastOffset = 0.0F;
    bool _isDragged = false;
};

} // namespace Engine
