/*
 * Sets out what a support service must offer and gives it two helpers for reporting back. The
 * manager calls the virtual methods, and a platform calls HandleEvent or AuthenticationFailed,
 * whose events the manager relays to the app.
 */
#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::HelpDesk {

/// The contract of a player-support service. A platform sets `_isInitialized` itself.
class HelpDeskPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<HelpDeskPlatformBase>;
    using PlatformBase::PlatformBase;

    Engine::Event<const std::string& /*eventName*/, const AnyMap& /*eventData*/> OnHandleHelpshiftEvent;
    Engine::Event<const std::string& /*reason*/> OnAuthenticationFailed;

    virtual std::string PlatformID() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    // The manager calls this only while IsInitialized answers true, so a platform that never sets
    // its flag hears of no change of consent.
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void ShowConversation(const StringList& tags) = 0;
    virtual void ShowFAQs(const StringList& tags) = 0;
    virtual void ShowFAQSection(const std::string& sectionId, const StringList& tags) = 0;
    virtual void ShowSingleFAQ(const std::string& faqId, const StringList& tags) = 0;
    virtual void ClearAnonymousUserOnLogin() = 0;
    virtual void RequestUnreadCount() = 0;
    virtual void Login(const StringMap& userDetail) = 0;
    virtual void Logout() = 0;
    virtual void SetLanguage(const std::string& locale) = 0;
    // Tokens and messages are passed on whether or not the platform has started, so an
    // implementation must cope with either before Initialize.
    virtual void OnTokenReceived(const std::string& token) = 0;
    virtual void OnMessageReceived(const StringMap& pushData) = 0;
    virtual void AddCustomIssueField(const std::string& key, const std::string& type, const std::string& value) = 0;

protected:
    void HandleEvent(const std::string& eventName, const AnyMap& eventData) {
        OnHandleHelpshiftEvent.Raise(eventName, eventData);
    }
    void AuthenticationFailed(const std::string& reason) { OnAuthenticationFailed.Raise(reason); }
};

} // namespace Tovarin::MarketingSDK::Core::HelpDesk
