#pragma once

#include "game/core/events/ui_event_system.h"
#include "game/screens/card_pack/gesture_hint.h"

namespace Jestrum::CardScratchGame {

/// Shows how to scratch, each time three cards have come to the front. The screen's label goes with it.
class ScratchTutorial : public GestureHint {
public:
    Engine::Vec2 startPoint;

    void StartTutorial() { Show(); }
    void HideTutorial() { Hide(); }

private:
    void OnCreate() override { WaitFor(UIEventSystem::OnShowScratchTutorial, startPoint); }
    void OnDismissed() override { UIEventSystem::RaiseOnSetActiveAmountText(false); }
};

} // namespace Jestrum::CardScratchGame
