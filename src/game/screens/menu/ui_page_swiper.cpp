/*
 * Lays the pages side by side, moves the strip with the finger and tweens it to a resting place on
 * release. `_panelLocation` changes by whole page widths, together with `currentChild`, so an
 * unfinished drag leaves no offset behind.
 */
#include "game/screens/menu/ui_page_swiper.h"

#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"

namespace Jestrum::UI {
namespace {

constexpr float SettleDuration = 0.5F;

float PageWidth() {
    return Engine::Canvas::ScreenSize().x;
}

/// Positive to the left, towards the next page.
float PagesDragged(const Engine::PointerData& pointer) {
    // A share of the width, so it needs no unit: pressed at 800 and now at 500 on a screen 1000
    // wide gives 0.3.
    return (pointer.pressPosition.x - pointer.position.x) / Engine::Screen::Width();
}

} // namespace

void UIPageSwiper::InitPages() {
    _panelLocation = Object()->LocalPosition();
    for (int page = 0; page < Object()->ChildCount(); ++page) {
        Object()->Child(page)->SetLocalPosition(Engine::Axis::Right * PageWidth() * static_cast<float>(page));
    }
}

void UIPageSwiper::OnDrag(const Engine::PointerData& pointer) {
    // A strip that is still settling would otherwise be pulled by both the tween and the finger.
    Engine::KillTweens(Object());
    Object()->SetLocalPosition(_panelLocation - Engine::Axis::Right * PageWidth() * PagesDragged(pointer));
}

void UIPageSwiper::OnEndDrag(const Engine::PointerData& pointer) {
    const float dragged = PagesDragged(pointer);
    // With a threshold of 0.2, a drag of 0.3 turns the page and one of 0.1 springs back, as does
    // any drag past the last page.
    if (dragged > percentThreshold && currentChild < Object()->ChildCount() - 1) {
        ++currentChild;
        _panelLocation.x -= PageWidth();
    } else if (dragged < -percentThreshold && currentChild > 0) {
        --currentChild;
        _panelLocation.x += PageWidth();
    }
    Engine::TweenLocalMoveX(Object(), _panelLocation.x, SettleDuration);
}

} // namespace Jestrum::UI
