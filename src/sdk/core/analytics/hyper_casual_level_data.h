#pragma once

#include "sdk/core/ventrix/records/gameplay_records.h"

/// A level event that also names the level and says how long it took, as the analytics client sends it for the
/// game's levels.
struct HyperCasualLevelData : Tovarin::MarketingSDK::Core::Ventrix::Events::Data::LevelData {
    HyperCasualLevelData() = default;
    HyperCasualLevelData(std::int64_t oldLevel, std::int64_t newLevel,
                         Tovarin::MarketingSDK::Core::ProgressType progressType, std::string levelId,
                         std::optional<float> levelTime = {}, std::optional<std::string> progressDetail = {});

    std::string LevelId;
    std::optional<float> LevelTime;

private:
    void MapFields(Tovarin::MarketingSDK::Core::Ventrix::Events::Data::RecordFields& fields) override;
};
