#pragma once

#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/admin_panel.h"

/// What several adapters ask of the SDK around them.
namespace Tovarin::MarketingSDK::Adapters {

/// A manager passes a change of consent only to a platform that has started, so a platform whose start-up takes time
/// asks here when it is done.
inline bool IsConsentRefused() {
    const auto consent = Core::MarketingSDK::DataCollectionManager();
    return consent && !consent->IsDataSharable();
}

/// Empty when the program has no admin panel.
inline Engine::Ref<Core::UI::LineItemAdminPanelItem> AddAdminLine(const std::string& title, const std::string& value) {
    const auto panel = Core::MarketingSDK::AdminPanel();
    return panel ? panel->AddAdminPanelItemWithLineItem(title, value) : nullptr;
}

} // namespace Tovarin::MarketingSDK::Adapters
