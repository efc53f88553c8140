#include "game/core/data/remote_configs.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

#include <gtest/gtest.h>

namespace Jestrum {
namespace {

using Tovarin::MarketingSDK::Core::RemoteConfig::RemoteValueBounds;

/// A list is judged by the numbers that the game reads from it, so that what the game can play is never refused.
TEST(RemoteBounds, ListsAreJudgedAsTheGameReadsThem) {
    BoundRemoteConfigs();
    const struct {
        std::string* field;
        const char* key;
        const char* text;
        bool isPlayable;
    } cases[] = {
        {&RemoteConfigs::LevelOrder, "LevelOrder", "7,8,7,6,1,", true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "1, x ,2", true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "", false},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "0,1", false},
        {&RemoteConfigs::PackFillSize, "PackFillSize", "0,0", false},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", "3,6", true},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", "7", false},
    };
    for (const auto& [field, key, text, isPlayable] : cases) {
        *field = text;
        EXPECT_EQ(RemoteValueBounds::Accepts(key), isPlayable) << key << " = " << text;
    }
}

} // namespace
} // namespace Jestrum
