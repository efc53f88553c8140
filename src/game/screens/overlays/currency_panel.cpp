/*
 * Keeps the coin counter in step with the balance and the game state. Spending sets the number at
 * once, while added money flies in from the middle of the screen. Coins paid but not yet shown are
 * held back when loading ends and released on reaching the launch menu.
 */
#include "game/screens/overlays/currency_panel.h"

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum::UI {

void CurrencyPanel::OnFirstFrame() {
    GameManager::Instance()->OnGameStateChanged.Subscribe(this, &CurrencyPanel::CheckState);
    MoneyController::OnMoneySpend.Subscribe(this, &CurrencyPanel::UpdateMoney);
    MoneyController::OnMoneyAdded.Subscribe(this, &CurrencyPanel::AddMoney);
}

void CurrencyPanel::CheckState(GameState oldState, GameState newState) {
    if (oldState == GameState::Loading) {
        ShowPanel();
        UpdateMoney();
        // Coins that an earlier run paid and did not show are still to fly in.
        const int shown = MoneyController::Instance()->GetMoney() - GlobalSaveData::Unshown.coins;
        // With a balance of 120 and 20 coins unshown, the counter starts at 100 and the 20 are
        // left to fly in.
        currencyHudWidget->SetCurrencyAmount(shown);
        currencyHudWidget->currencyAmountText->SetText(std::to_string(shown));
    }
    // Checked after the block above, so a change straight from loading to the menu sets the
    // reduced number before the coins are released.
    if (GameManager::Instance()->IsLaunchMenu(newState)) {
        // Whatever the launch showed first, they fly in as it reaches the menu.
        MoneyController::Instance()->ShowPaid(GlobalSaveData::Unshown.coins);
    }
    if (newState == GameState::Loading) {
        HidePanel();
    }
}

void CurrencyPanel::AddMoney(int amount) {
    currencyHudWidget->AddCurrencyWithAnimation(amount, Engine::Screen::Size() / 2.0F, 1.0F, 0);
}

void CurrencyPanel::UpdateMoney(int /*amount*/) {
    // Reads the balance afresh, so the amount that the event passes is not needed.
    const int balance = MoneyController::Instance()->GetMoney();
    currencyHudWidget->SetCurrencyAmount(balance);
    currencyHudWidget->currencyAmountText->SetText(std::to_string(balance));
}

} // namespace Jestrum::UI
