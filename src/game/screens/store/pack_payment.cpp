#include "game/screens/store/pack_payment.h"

#include "engine/core/while_alive.h"
#include "game/core/collection/money_controller.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/reports.h"

namespace Jestrum::Store {

bool PayForPack(int price) {
    if (!MoneyController::Instance()->SpendMoney(price)) {
        return false;
    }

    // The dashboards tell packs apart by their price, which they read under this key.
    Reports::GameEvent("store_pack_buy", {{"rarity", price}});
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
