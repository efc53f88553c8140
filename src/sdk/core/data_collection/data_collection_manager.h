#pragma once

#include "sdk/core/data_collection/consent_platforms.h"
#include "sdk/core/manager_base.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Core::AppGroup {
class AppGroupManager;
}

namespace Tovarin::MarketingSDK::Core::DataCollection {

enum class ConsentStatus { None, Rejected, Accepted, NotRequired };
BOOST_DESCRIBE_ENUM(ConsentStatus, None, Rejected, Accepted, NotRequired)

enum class GDPRConsentRequirmentReason { NetworkError, GeoDataJsonError, UserCountryObligation, UserInGameRequest };
BOOST_DESCRIBE_ENUM(GDPRConsentRequirmentReason, NetworkError, GeoDataJsonError, UserCountryObligation,
                    UserInGameRequest)

/// Settles at each start if the services may have the player's data: from the stored answer, or else by asking
/// where the player is and, where the law wants it, asking the player.
class DataCollectionManager : public ManagerBase {
public:
    static constexpr const char* DummyGDPRPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.DataCollection.DummyGDPRPlatform";
    static constexpr const char* DummyATTPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.DataCollection.DummyATTPlatform";
    static constexpr const char* ConsentStatusPrefsKey = "GDPRConsentStatus";
    static constexpr const char* GDPRComplianceResultPrefsKey = "GDPRComplianceResult";

    Engine::Event<GDPRConsentRequirmentReason> OnGDPRConsentPanelShown;
    Engine::Event<bool /*accepted*/> OnConsentPanelClosed;
    Engine::Event<DataCollection::ConsentStatus> OnConsentStatusChanged;
    Engine::Event<ATTStatus> OnATTDialogResult;
    /// Raised once at start, and again whenever the player changes the answer.
    Engine::Event<> OnConsentCheckFinished;

    DataCollectionManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                          AppGroup::AppGroupManager& appGroupManager);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool) override {}

    bool IsConsentCheckFinished() const { return _isConsentCheckFinished; }

    /// A value that the app group shares wins over this app's own.
    DataCollection::ConsentStatus ConsentStatus() const;
    void SetConsentStatus(DataCollection::ConsentStatus status);
    DataCollection::GDPRComplianceResult GDPRComplianceResult() const;
    void SetGDPRComplianceResult(DataCollection::GDPRComplianceResult result);

    bool GDPRApplies() const;
    /// False only where the GDPR applies and the player has refused.
    bool IsDataSharable() const;

    /// Tracking authorisation is not asked for on this platform.
    static ATTStatus ATTConsentStatus() { return ATTStatus::NotAvailable; }
    static bool ATTConsentRequired() { return false; }
    static bool IsIOS145OrNewer() { return false; }

    void StartConsentCheck();
    /// Lets the player answer again. Does nothing unless the settings ask for GDPR consent.
    void ShowGDPRConsentPanel();
    void ShowPrivacyPolicyConsentPanel();

    void OpenTermsOfUsePage();
    void OpenPrivacyPolicyPage();

    void RunATTFlow(const std::function<void()>& onComplete);
    Engine::Routine ATTConsentDialogResultRequired(std::function<void()> onComplete);

private:
    int ReadShared(const char* key) const;
    void WriteShared(const char* key, int value);

    Engine::Routine GDPRConsentFlowRoutine();
    void ComplianceResultReceived(DataCollection::GDPRComplianceResult result, const std::string& countryCode);
    void GDPRConsentResultRequired(GDPRConsentRequirmentReason reason);
    void OpenPrivacyPolicyPanel(ConsentRequirement requirement);
    void PanelClosed(bool accepted);
    void FinishCheck();

    Engine::Ref<AppGroup::AppGroupManager> _appGroupManager;
    std::unique_ptr<GDPRPlatformBase> _gdprPlatform;
    std::unique_ptr<ATTPlatformBase> _attPlatform;
    Engine::Ref<UI::PrivacyPolicyPanel> _panel;
    bool _complianceResultReady = false;
    bool _isConsentCheckFinished = false;
};

} // namespace Tovarin::MarketingSDK::Core::DataCollection
