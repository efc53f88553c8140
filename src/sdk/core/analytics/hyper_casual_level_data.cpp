#include "sdk/core/analytics/hyper_casual_level_data.h"

using namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data;

HyperCasualLevelData::HyperCasualLevelData(std::int64_t oldLevel, std::int64_t newLevel,
                                           Tovarin::MarketingSDK::Core::ProgressType progressType, std::string levelId,
                                           std::optional<float> levelTime, std::optional<std::string> progressDetail)
    : LevelData(oldLevel, newLevel, progressType, std::move(progressDetail)), LevelId(std::move(levelId)),
      LevelTime(levelTime) {}

void HyperCasualLevelData::MapFields(RecordFields& fields) {
    LevelData::MapFields(fields);
    fields.Map("level_id", LevelId, TextRule{1});
    fields.Map("level_time", LevelTime);
}
