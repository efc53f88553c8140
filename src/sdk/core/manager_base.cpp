/*
 * Asks the data collection manager for its present answer; while there is no such manager, consent
 * does not count as refused.
 */
#include "sdk/core/manager_base.h"

#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"

namespace Tovarin::MarketingSDK::Core {

bool ManagerBase::IsConsentRefused() {
    const auto consent = MarketingSDK::DataCollectionManager();
    return consent && !consent->IsDataSharable();
}

} // namespace Tovarin::MarketingSDK::Core
