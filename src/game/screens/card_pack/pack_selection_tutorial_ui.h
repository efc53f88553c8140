#pragma once

#include "game/core/events/ui_event_system.h"
#include "game/screens/card_pack/gesture_hint.h"

namespace Jestrum {

/// Shows how to tear a pack, each time one is ready for it.
class PackSelectionTutorialUI : public GestureHint {
public:
    Engine::Vec2 startPosition;

    void ShowPackTutorial() { Show(); }
    void HidePackTutorial() { Hide(); }

private:
    void OnCreate() override { WaitFor(UIEventSystem::OnShowPackTutorial, startPosition); }
};

} // namespace Jestrum
