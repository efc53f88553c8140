#include "game/screens/loading/hopping_cards_panel.h"

#include "engine/ui/ui_tweens.h"

namespace Jestrum::UI {
namespace {

constexpr float HopInterval = 0.15F;
constexpr float CyclePause = 0.45F;

} // namespace

void HoppingCardsPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    _isCardAnimOn = true;
    // A cycle left over from the last showing would hop the cards twice over.
    _cardAnimation.Stop();
    _cardAnimation = StartRoutine(LoadingCardAnimation());
}

void HoppingCardsPanel::OnHidePanel() {
    _isCardAnimOn = false;
    UIPanel::OnHidePanel();
}

Engine::Routine HoppingCardsPanel::LoadingCardAnimation() {
    while (_isCardAnimOn) {
        Hop(cardYellow);
        co_await Engine::Seconds(HopInterval);
        Hop(cardRed);
        co_await Engine::Seconds(HopInterval);
        Hop(cardPurple);
        co_await Engine::Seconds(CyclePause);
    }
}

void HoppingCardsPanel::Hop(const Engine::Ref<Engine::RectTransform>& card) const {
    // A card that set off in mid-air would land there.
    Engine::CompleteTweens(card);
    Engine::TweenAnchoredJump(card, card->AnchoredPosition(), jumpAmount, 1, jumpDuration)
        .SetEase(Engine::Ease::Linear);
}

} // namespace Jestrum::UI
