#pragma once

#include "engine/core/ref.h"

#include <functional>

/// The two ways to pay for a pack, which the store's buttons and boxes share.
namespace Jestrum::Store {

/// Takes the coins and reports the purchase. When the balance is short it does neither and answers false.
[[nodiscard]] bool PayForPack(int price);

/// Calls `onEarned` once the player has watched an ad to its end, provided that `owner` is still there.
void WatchAdForPack(const Engine::Ref<Engine::Tracked>& owner, std::function<void()> onEarned);

} // namespace Jestrum::Store
