/*
 * Accepts help desk calls without showing or sending anything. The one effect is the initialised
 * flag inherited from the base, which Initialize raises and no other method here lowers.
 */
#pragma once

#include "sdk/core/help_desk/help_desk_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::HelpDesk {

/// Counts as initialised once started, and shows nothing.
class DummyHelpDeskPlatform : public Core::HelpDesk::HelpDeskPlatformBase {
public:
    using HelpDeskPlatformBase::HelpDeskPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    // Sets the flag directly and makes no finished report here. A second call changes nothing, and
    // Logout leaves the flag set.
    void Initialize(bool) override { _isInitialized = true; }
    void DataSharableChanged(bool) override {}
    void SetUserId(const std::string&) override {}
    void OnTokenReceived(const std::string&) override {}
    void OnMessageReceived(const Core::StringMap&) override {}
    void ShowConversation(const Core::StringList&) override {}
    void ShowFAQs(const Core::StringList&) override {}
    void ShowFAQSection(const std::string&, const Core::StringList&) override {}
    void ShowSingleFAQ(const std::string&, const Core::StringList&) override {}
    void ClearAnonymousUserOnLogin() override {}
    // No count is reported in answer, so a caller should keep a value of its own to display.
    void RequestUnreadCount() override {}
    void Login(const Core::StringMap&) override {}
    void Logout() override {}
    void SetLanguage(const std::string&) override {}
    void AddCustomIssueField(const std::string&, const std::string&, const std::string&) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::HelpDesk
