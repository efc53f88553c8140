/*
 * Static events through which the replay offer and the scratch game reach each other without
 * holding references. They are shared by every game, so a listener unsubscribes when its game
 * ends.
 */
#pragma once

#include "engine/core/event.h"

namespace Jestrum::CardScratchGame {

/// The bus of the scratch game's replay offer.
struct CardScratchEvents {
    static inline Engine::Event<> OnShowRewardedPanel;
    static inline Engine::Event<> OnNoThanksPressed;
    static inline Engine::Event<> OnRewardedPressed;

    static void RaiseOnShowRewardedPanel() { OnShowRewardedPanel.Raise(); }
    static void RaiseOnNoThanksPressed() { OnNoThanksPressed.Raise(); }
    static void RaiseOnRewardedPressed() { OnRewardedPressed.Raise(); }
};

} // namespace Jestrum::CardScratchGame
