#pragma once

#include "engine/ui/ui_events.h"

namespace Jestrum::UI {

/// A strip of pages, its children, each as wide as the screen. It follows the finger sideways and settles on a page.
class UIPageSwiper : public Engine::Component, public Engine::DragHandler {
public:
    /// A drag turns the page when it is longer than this share of the screen's width.
    float percentThreshold = 0.2F;
    int currentChild = 0;

    void InitPages();

    void OnDrag(const Engine::PointerData& pointer) override;
    void OnEndDrag(const Engine::PointerData& pointer) override;

private:
    void OnFirstFrame() override { InitPages(); }

    /// Where the strip rests.
    Engine::Vec3 _panelLocation;
};

} // namespace Jestrum::UI
