#include "game/core/data/global_save_data.h"

#include "game/core/services/reports.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "utilities/save/save_manager.h"

using Ends = Engine::Range::Of::Ends;

std::optional<Ends> UnshownGains::LevelCoinEnds(std::int64_t /*entry*/) {
    // Settled once the remote values are, or from the start where the services run without any.
    const auto remoteConfig = Sdk::MarketingSDK::RemoteConfig();
    const bool isSettled =
        remoteConfig ? remoteConfig->IsLoadingCompleted() : static_cast<bool>(Sdk::MarketingSDK::Instance());
    if (!isSettled) {
        return std::nullopt;
    }
    return Ends{0, static_cast<double>(Jestrum::RemoteConfigs::MoneyAmountPerLevel)};
}

std::optional<Ends> UnshownGains::CoinEnds(std::int64_t /*entry*/) {
    // Loaded before the coins still to fly, and held by its own row.
    return Ends{0, static_cast<double>(GlobalSaveData::moneyAmount)};
}

std::string UnshownGains::KeyOf(std::string_view field) {
    return fmt::format("{}.Unshown.{}", Engine::FullTypeName(typeid(GlobalSaveData)), field);
}

std::optional<Ends> GlobalSaveData::RankEnds(std::int64_t /*entry*/) {
    if (UserRank == Unranked) {
        return std::nullopt;
    }
    return Ends{1, MostLeaderboardValue};
}

void GlobalSaveData::SetLevel(int level) {
    _level = level;
    Jestrum::Reports::UpdateLevel(level);
}

void GlobalSaveData::Store() {
    Tovarin::Utility::GenericUtilities::SaveManager::SaveClassAtFrameEnd(typeid(GlobalSaveData));
}
