/*
 * Shows earned cards as a fan, sends them away one by one and then announces that it has finished.
 * `PrepareNewCardsUI` has to deliver the ids and the bonus flag before the panel is shown, because
 * showing reads both.
 */
#include "game/screens/results/cards_earned_panel.h"

#include "game/core/cards/card_2d.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/services/haptic_helper.h"

namespace Jestrum::UI {
namespace {

constexpr float AdmireDuration = 1.25F;

} // namespace

void CardsEarnedPanel::PrepareNewCardsUI(const std::vector<int>& earnedIds, bool isBonusLevel) {
    ids = earnedIds;
    _isBonusLevel = isBonusLevel;
}

void CardsEarnedPanel::OnCreate() {
    UIEventSystem::OnShowCardsEarned.Subscribe(this, &CardsEarnedPanel::PrepareNewCardsUI);
}

void CardsEarnedPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (_isBonusLevel) {
        // Paid with the cards.
        MoneyController::Instance()->ShowPaid(RemoteConfigs::MoneyAmountPerLevel);
    }

    // A sequence still running from an earlier showing would work on the refilled cards and
    // announce its end a second time.
    StopAllRoutines();
    FillFan();
    StartRoutine(ShowCards());
}

void CardsEarnedPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    SwitchCardsOff();
}

Engine::Routine CardsEarnedPanel::ShowCards() {
    co_await AppearCards();
    co_await Engine::Seconds(AdmireDuration);

    for (std::size_t i = 0; i < ids.size(); ++i) {
        cards[i]->Disappear(disappearPosition);
        Common::HapticHelper::Play(Common::HapticType::SoftImpact);
        co_await Engine::Seconds(disappearInterval);
    }
    // Marked before the event is raised, so its listeners find these cards already dealt with.
    MarkEarnedCardsShown(ids);
    UIEventSystem::RaiseOnShowCardsEarnedFinished();
}

} // namespace Jestrum::UI
