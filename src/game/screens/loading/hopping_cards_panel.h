#pragma once

#include "engine/ui/rect_transform.h"
#include "game/screens/ui_panel.h"

namespace Jestrum::UI {

/// A panel that fills a wait with three cards that hop in turn.
class HoppingCardsPanel : public UIPanel {
public:
    Engine::Ref<Engine::RectTransform> cardYellow;
    Engine::Ref<Engine::RectTransform> cardRed;
    Engine::Ref<Engine::RectTransform> cardPurple;
    float jumpAmount;
    float jumpDuration;

protected:
    HoppingCardsPanel(float amount, float duration) : jumpAmount(amount), jumpDuration(duration) {}

    void OnShowPanel() override;
    void OnHidePanel() override;

private:
    Engine::Routine LoadingCardAnimation();
    void Hop(const Engine::Ref<Engine::RectTransform>& card) const;

    /// Hiding lets the cycle under way finish; the hops end when the next one would begin.
    bool _isCardAnimOn = true;
    Engine::RoutineHandle _cardAnimation;
};

} // namespace Jestrum::UI
