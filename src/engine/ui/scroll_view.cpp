/*
 * Moves the content by changing its anchored position, within limits that SetOffset enforces.
 * While a drag lasts, OnDrag moves the content and OnFrame measures the speed; afterwards OnFrame
 * moves it by that speed until it is nearly at rest.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/time.h"

namespace Engine {
namespace {

constexpr float SpeedLeftAfterOneSecond = 0.05F;
constexpr float RestingSpeed = 5.0F;
/// How much of a frame's movement goes into the speed; the rest is history.
constexpr float SpeedSmoothing = 0.4F;

} // namespace

void ScrollView::SetOffset(float offset) {
    // Content shorter than the window has no overhang, so it stays at the top.
    const float overhang = std::max(content->Size().y - RectOf(*this)->Size().y, 0.0F);
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(offset, 0.0F, overhang)});
}

void ScrollView::OnBeginDrag(const PointerData& /*pointer*/) {
    _isDragged = true;
    _speed = 0.0F;
    _lastOffset = Offset();
}

void ScrollView::OnDrag(const PointerData& pointer) {
    const Ref<RectTransform> window = RectOf(*this);
    // Both ends are converted to local space, so the content keeps up with the finger at any
    // canvas scale.
    const std::optional<Vec2> from = window->ScreenToLocal(pointer.position - pointer.delta);
    const std::optional<Vec2> to = window->ScreenToLocal(pointer.position);
    if (from && to) {
        SetOffset(Offset() + to->y - from->y);
    }
}

void ScrollView::OnEndDrag(const PointerData& /*pointer*/) {
    _isDragged = false;
}

void ScrollView::OnFrame() {
    const float seconds = Time::RealDelta();
    if (_isDragged && seconds > 0.0F) {
        _speed = Lerp(_speed, (Offset() - _lastOffset) / seconds, SpeedSmoothing);
        _lastOffset = Offset();
    } else if (std::abs(_speed) > RestingSpeed) {
        SetOffset(Offset() + _speed * seconds);
        // Raising to the elapsed seconds makes the glide independent of the frame rate: half a
        // second leaves about 22%.
        _speed *= std::pow(SpeedLeftAfterOneSecond, seconds);
    }
}

void ScrollView::OnDisable() {
    _isDragged = false;
    _speed = 0.0F;
}

} // namespace Engine
