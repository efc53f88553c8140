#include "game/core/collection/money_controller.h"

#include "game/core/data/global_save_data.h"
#include "game/core/services/sound_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Jestrum {

void MoneyController::OnCreate() {
    StaticInstance::OnCreate();
    LoadMoney();
}

void MoneyController::AddMoney(int amount) {
    Pay(amount);
    ShowPaid(amount);
}

void MoneyController::Pay(int amount) {
    int& unshown = GlobalSaveData::Unshown.coins;
    unshown = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{unshown} + std::max(amount, 0), 0, std::numeric_limits<int>::max()));
    ChangeBalance(amount);
}

void MoneyController::ShowPaid(int amount) {
    int& unshown = GlobalSaveData::Unshown.coins;
    unshown -= std::clamp(amount, 0, unshown);
    GlobalSaveData::Store();
    OnMoneyAdded.Raise(amount);
    SoundManager::Instance()->PlayCoinSound();
}

bool MoneyController::SpendMoney(int amount) {
    if (!CheckMoney(amount)) {
        return false;
    }

    ChangeBalance(-std::int64_t{amount});
    OnMoneySpend.Raise(amount);
    return true;
}

void MoneyController::LoadMoney() {
    _money = std::max(GlobalSaveData::moneyAmount, 0);
}

void MoneyController::SaveMoney() const {
    GlobalSaveData::moneyAmount = _money;
}

void MoneyController::ChangeBalance(std::int64_t change) {
    // Coins never go below zero, whatever was stored or fetched.
    _money =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{_money} + change, 0, std::numeric_limits<int>::max()));
    SaveMoney();
    GlobalSaveData::Store();
}

} // namespace Jestrum
