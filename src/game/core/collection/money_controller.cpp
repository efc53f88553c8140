#include "game/core/collection/money_controller.h"

#include "game/core/data/global_save_data.h"
#include "game/core/services/sound_manager.h"

#include <algorithm>
#include <cstdint>

namespace Jestrum {
namespace {

/// The balance is held by the range of the field that keeps it, whatever was stored, fetched or paid.
int HeldBalance(std::int64_t balance, std::string_view source) {
    return Engine::Range::HoldTo<int>(Engine::Range::For<GlobalSaveData>("moneyAmount"), balance,
                                      "GlobalSaveData.moneyAmount", source);
}

} // namespace

void MoneyController::OnCreate() {
    StaticInstance::OnCreate();
    LoadMoney();
}

void MoneyController::AddMoney(int amount) {
    Pay(amount);
    ShowPaid(amount);
}

void MoneyController::Pay(int amount) {
    ChangeBalance(amount, std::max(amount, 0));
}

void MoneyController::ShowPaid(int amount) {
    // Only what is still unshown flies: a screen shown again, after a launch or a second time, shows nothing twice,
    // and the counter never rises above the balance.
    int& unshown = GlobalSaveData::Unshown.coins;
    const int shown = std::clamp(amount, 0, unshown);
    if (shown == 0) {
        return;
    }
    unshown -= shown;
    GlobalSaveData::Store();
    OnMoneyAdded.Raise(shown);
    SoundManager::Instance()->PlayCoinSound();
}

bool MoneyController::SpendMoney(int amount) {
    if (!CheckMoney(amount)) {
        return false;
    }

    ChangeBalance(-std::int64_t{amount}, 0);
    OnMoneySpend.Raise(amount);
    return true;
}

void MoneyController::LoadMoney() {
    // Held by its row as the save was loaded.
    _money = GlobalSaveData::moneyAmount;
}

void MoneyController::SaveMoney() const {
    GlobalSaveData::moneyAmount = _money;
}

void MoneyController::ChangeBalance(std::int64_t change, int unshown) {
    _money = HeldBalance(std::int64_t{_money} + change, "the balance");
    SaveMoney();
    int& coins = GlobalSaveData::Unshown.coins;
    if (unshown > 0) {
        // A part of the balance, and so counted once the balance holds it, by its row.
        coins = Engine::Range::HoldTo<int>(Engine::Range::For<UnshownGains>("coins"), std::int64_t{coins} + unshown,
                                           UnshownGains::KeyOf("coins"), "the run");
    }
    // A spend may take coins that have not flown yet: those are spent, and fly no more.
    coins = std::min(coins, _money);
    GlobalSaveData::Store();
}

} // namespace Jestrum
