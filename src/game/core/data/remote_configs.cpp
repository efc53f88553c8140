/*
 * Bounds the remote values, passing ParseNumberList along so that lists are checked as the game
 * reads them.
 */
#include "game/core/data/remote_configs.h"

#include "game/core/data/number_list.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

namespace Jestrum {

void BoundRemoteConfigs() {
    Tovarin::MarketingSDK::Core::RemoteConfig::RemoteValueBounds::Within<RemoteConfigs>(ParseNumberList);
}

} // namespace Jestrum
