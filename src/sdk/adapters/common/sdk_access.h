#pragma once

#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/admin_panel.h"

/// What several adapters ask of the SDK around them.
namespace Tovarin::MarketingSDK::Adapters {

/// Empty when the program has no admin panel.
inline Engine::Ref<Core::UI::LineItemAdminPanelItem> AddAdminLine(const std::string& title, const std::string& value) {
    const auto panel = Core::MarketingSDK::AdminPanel();
    return panel ? panel->AddAdminPanelItemWithLineItem(title, value) : nullptr;
}

} // namespace Tovarin::MarketingSDK::Adapters
