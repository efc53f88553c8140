/*
 * Declares the app's way to player support, a thin layer over one HelpDeskPlatformBase. The show,
 * login and language calls are handed on unchanged, while the events travel the other way, from
 * the platform's events to those declared here.
 */
#pragma once

#include "sdk/core/help_desk/help_desk_platform_base.h"
#include "sdk/core/manager_base.h"
#include "sdk/core/notification/notification_manager.h"

namespace Tovarin::MarketingSDK::Core::HelpDesk {

/// The way to player support. It passes push tokens and messages on, so that support can answer by notification.
class HelpDeskManager : public ManagerBase {
public:
    // The constructor passes this name on when it asks for a platform, and IsDummy compares the
    // platform's own type name with it. The text must therefore stay equal to what the dummy
    // reports.
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.HelpDesk.DummyHelpDeskPlatform";

    Engine::Event<const std::string& /*eventName*/, const AnyMap& /*eventData*/> OnHandleHelpshiftEvent;
    Engine::Event<const std::string& /*reason*/> OnAuthenticationFailed;

    HelpDeskManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                    Notification::NotificationManager& notificationManager);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;

    std::string PlatformId() const { return _platform->PlatformID(); }
    bool IsDummy() const { return _platform->TypeName() == DummyPlatformTypeName; }
    bool IsInitialized() const { return _platform->IsInitialized(); }

    // None of these calls checks for a finished start-up: one made before Initialize goes straight
    // to the platform. A caller that depends on the start asks IsInitialized first.
    void ShowConversation(const StringList& tags) { _platform->ShowConversation(tags); }
    void ShowFAQs(const StringList& tags) { _platform->ShowFAQs(tags); }
    void ShowFAQSection(const std::string& sectionId, const StringList& tags) {
        _platform->ShowFAQSection(sectionId, tags);
    }
    void ShowSingleFAQ(const std::string& faqId, const StringList& tags) { _platform->ShowSingleFAQ(faqId, tags); }
    void ClearAnonymousUserOnLogin() { _platform->ClearAnonymousUserOnLogin(); }
    void RequestUnreadCount() { _platform->RequestUnreadCount(); }
    void Login(const StringMap& userDetail) { _platform->Login(userDetail); }
    void Logout() { _platform->Logout(); }
    void SetLanguage(const std::string& locale) { _platform->SetLanguage(locale); }
    void AddCustomIssueField(const std::string& key, const std::string& type, const std::string& value) {
        _platform->AddCustomIssueField(key, type, value);
    }

private:
    void NotificationManagerOnTokenReceived(const std::string& token);
    void NotificationManagerOnMessageReceived(const StringMap& pushData);

    // Declared after the two events, so it is destroyed before them: the relays subscribed to the
    // platform hold references to those events.
    std::unique_ptr<HelpDeskPlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::HelpDesk
