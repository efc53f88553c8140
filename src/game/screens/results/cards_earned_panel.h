#pragma once

#include "game/screens/results/card_fan_panel.h"

namespace Jestrum::UI {

/// The hand-off that every source of new cards shares: the cards appear and fly away, and then the panel raises
/// `UIEventSystem::OnShowCardsEarnedFinished`. It changes no state; the source carries on from there.
class CardsEarnedPanel : public CardFanPanel {
public:
    Engine::Vec3 disappearPosition;
    float disappearInterval = 0.0F;

    /// A bonus level's cards come with the level's coins.
    void PrepareNewCardsUI(const std::vector<int>& earnedIds, bool isBonusLevel);

private:
    void OnCreate() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

    Engine::Routine ShowCards();

    bool _isBonusLevel = false;
};

} // namespace Jestrum::UI
