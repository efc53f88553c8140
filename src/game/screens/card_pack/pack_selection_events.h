#pragma once

#include "engine/core/event.h"

#include <vector>

namespace Jestrum::PackSelectionGame {

/// The bus of opened packs and of the pack-selection game's replay offer.
struct PackSelectionEvents {
    /// The player has seen the whole pack. It is for the listener to add the cards to the collection.
    static inline Engine::Event<const std::vector<int>& /*ids*/> OnPackOpened;
    static inline Engine::Event<> OnShowRewardedPanel;
    static inline Engine::Event<> OnRewardedPressed;
    static inline Engine::Event<> OnNoThanksPressed;

    static void RaiseOnPackOpened(const std::vector<int>& ids) { OnPackOpened.Raise(ids); }
    static void RaiseOnShowRewardedPanel() { OnShowRewardedPanel.Raise(); }
    static void RaiseOnRewardedPressed() { OnRewardedPressed.Raise(); }
    static void RaiseOnNoThanksPressed() { OnNoThanksPressed.Raise(); }
};

} // namespace Jestrum::PackSelectionGame
