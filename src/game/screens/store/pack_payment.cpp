#include "game/screens/store/pack_payment.h"

#include "engine/core/while_alive.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/reports.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Store {

bool PayForPack(int price) {
    if (!MoneyController::Instance()->SpendMoney(price)) {
        return false;
    }

    // The dashboards tell packs apart by their price, which they read under this key. The purchase is reported once
    // the coins it cost are on the disk, with the cards that this frame draws for it.
    const std::type_index coins[] = {typeid(GlobalSaveData)};
    Tovarin::Utility::GenericUtilities::SaveManager::SendOnceStored(coins, [price] {
        Reports::GameEvent("store_pack_buy", {{"rarity", price}});
    });
    return true;
}

void WatchAdForPack(const Engine::Ref<Engine::Tracked>& owner, std::function<void()> onEarned) {
    const auto onComplete = [onEarned = std::move(onEarned)](bool isEarned) {
        if (isEarned) {
            onEarned();
        }
    };
    AdManager::Instance()->RequestReward("store_pack_surprise", "store_screen", Engine::WhileAlive(owner, onComplete));
}

} // namespace Jestrum::Store
