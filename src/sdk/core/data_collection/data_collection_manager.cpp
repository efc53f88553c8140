/*
 * Decides at start whether the player must be asked for consent, asks where needed, and keeps the
 * answer. StartConsentCheck either finishes at once on a stored status, opens the panel, or starts
 * a routine that waits for the region result. Where a panel was opened, PanelClosed stores the
 * answer and ends the check. The status and the region result are not held in members: they pass
 * through ReadShared and WriteShared, so one method sees what another stored. FinishCheck is the
 * common end of these paths.
 */
#include "sdk/core/data_collection/data_collection_manager.h"

#include "engine/assets/localization.h"
#include "engine/core/stored_enumerator.h"
#include "engine/platform/desktop.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/app_group/app_group_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/ui/lasting_view.h"
#include "sdk/core/ui/privacy_policy_panel.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::DataCollection {
namespace {

/// A page that ships with the game has a copy in each language it speaks, `terms.de.html` beside `terms.html`; the
/// page as named serves every language without a copy. An operator's web address is shown as it stands.
Engine::Path PageInLanguage(const Engine::Path& page) {
    Engine::Path translated = page;
    // With the code "de" the new extension is "de.html"; replace_extension puts the missing dot
    // before it, which makes terms.html into terms.de.html.
    translated.replace_extension(Engine::Localization::CurrentCode() + page.extension().string());
    return Engine::FileSystem::Exists(translated) ? translated : page;
}

/// A page that no browser shows is still the player's to read: they are told where it is.
void TellWhereThePageIs(const std::string& url) {
    MarketingSDK::ShowInfoDialogPanel(Engine::Localization::Format("Pages/NotShown", url));
}

void OpenPage(const std::string& address) {
    // An address that is not a web address is taken as a path below the content folder. An empty
    // one opens nothing.
    if (Engine::Http::IsWebAddress(address)) {
        Engine::Desktop::OpenUrl(address, TellWhereThePageIs);
    } else if (!address.empty()) {
        Engine::Desktop::OpenPage(PageInLanguage(Engine::Paths::Content() / address), TellWhereThePageIs);
    }
}

} // namespace

DataCollectionManager::DataCollectionManager(const Engine::Ref<Engine::Component>& monoHandler,
                                             Core::Settings& settings, AppGroup::AppGroupManager& appGroupManager)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, OneFrame),
      _appGroupManager(appGroupManager) {
    using namespace Utilities::GenericUtilities;
    _gdprPlatform = CreatePlatform<GDPRPlatformBase>(GetModuleClassTypeFromBase<GDPRPlatformBase>(),
                                                     DummyGDPRPlatformTypeName, monoHandler, settings);
    _attPlatform = CreatePlatform<ATTPlatformBase>(GetModuleClassTypeFromBase<ATTPlatformBase>(),
                                                   DummyATTPlatformTypeName, monoHandler, settings);

    // Subscribed before Initialize can lead to a fetch, so that a result raised within the Fetch
    // call itself is received too.
    _gdprPlatform->OnGDPRComplianceResult.Subscribe(this, &DataCollectionManager::ComplianceResultReceived);
    SDKLog::Info(
        fmt::format("GDPRManager, created with saved GDPR consent status {}.", Engine::EnumName(ConsentStatus())),
        ".ctor");
}

void DataCollectionManager::Initialize(bool /*dataSharable*/, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    // Both platforms are set up before the check, because the check may call Fetch straight away.
    _gdprPlatform->Initialize();
    _attPlatform->Initialize();
    StartConsentCheck();
}

ConsentStatus DataCollectionManager::ConsentStatus() const {
    // Without a requirement the stored status is not even read. Accepted sends StartConsentCheck
    // into its first branch, so no panel opens and the check finishes within the call.
    if (_settings.ConsentRequirement == ConsentRequirement::None) {
        return ConsentStatus::Accepted;
    }
    return Engine::EnumeratorOr(ReadShared(ConsentStatusPrefsKey), ConsentStatus::None,
                                "The setting GDPRConsentStatus");
}

// Inside the class, ConsentStatus alone names the method, so the type has to be written with its
// namespace. Before "::" the language skips functions in the lookup, which is why
// ConsentStatus::Accepted works without it.
void DataCollectionManager::SetConsentStatus(DataCollection::ConsentStatus status) {
    // Stored before the event is raised, so that a listener that calls ConsentStatus() or
    // IsDataSharable() already gets the new answer.
    WriteShared(ConsentStatusPrefsKey, static_cast<int>(status));
    OnConsentStatusChanged.Raise(status);
}

GDPRComplianceResult DataCollectionManager::GDPRComplianceResult() const {
    // Without a requirement the result reads Unknown even after one was stored, so each start
    // fetches again.
    if (_settings.ConsentRequirement == ConsentRequirement::None) {
        return GDPRComplianceResult::Unknown;
    }
    return Engine::EnumeratorOr(ReadShared(GDPRComplianceResultPrefsKey), GDPRComplianceResult::Unknown,
                                "The setting GDPRComplianceResult");
}

void DataCollectionManager::SetGDPRComplianceResult(DataCollection::GDPRComplianceResult result) {
    WriteShared(GDPRComplianceResultPrefsKey, static_cast<int>(result));
}

bool DataCollectionManager::GDPRApplies() const {
    return GDPRComplianceResult() == GDPRComplianceResult::Applies;
}

bool DataCollectionManager::IsDataSharable() const {
    // A region still Unknown counts as one where the GDPR does not apply, and a status of None is
    // not a refusal: Applies with None gives true, Applies with Rejected gives false.
    return !GDPRApplies() || ConsentStatus() != ConsentStatus::Rejected;
}

void DataCollectionManager::StartConsentCheck() {
    SDKLog::Info("GDPRManager, starting consent check", "StartConsentCheck");
    // A stored answer finishes the check without waiting for the region. A result that comes in
    // later is only stored by ComplianceResultReceived.
    if (ConsentStatus() != ConsentStatus::None) {
        if (GDPRComplianceResult() == GDPRComplianceResult::Unknown) {
            _gdprPlatform->Fetch();
        }
        FinishCheck();
    } else if (_settings.ConsentRequirement == ConsentRequirement::PrivacyPolicy) {
        // Here the region does not decide whether to ask. The panel opens at once, its closing
        // ends the check, and the fetch merely fills in the stored result.
        ShowPrivacyPolicyConsentPanel();
        _gdprPlatform->Fetch();
    } else {
        _monoHandler->StartRoutine(GDPRConsentFlowRoutine());
    }
}

void DataCollectionManager::ShowGDPRConsentPanel() {
    GDPRConsentResultRequired(GDPRConsentRequirmentReason::UserInGameRequest);
}

void DataCollectionManager::ShowPrivacyPolicyConsentPanel() {
    SDKLog::Info("Privacy Policy panel created by request to ask user for consent.", "PrivacyPolicyResultRequired");
    OpenPrivacyPolicyPanel(ConsentRequirement::PrivacyPolicy);
}

void DataCollectionManager::OpenTermsOfUsePage() {
    OpenPage(_settings.SDKConfigs.TermsOfUseURL);
}

void DataCollectionManager::OpenPrivacyPolicyPage() {
    OpenPage(_settings.SDKConfigs.PrivacyPolicyURL);
}

void DataCollectionManager::RunATTFlow(const std::function<void()>& onComplete) {
    // This is the flag GDPRConsentFlowRoutine waits for, so a routine still waiting would go on
    // with whatever result is stored. No dialog is shown, and onComplete runs before this method
    // returns.
    _complianceResultReady = true;
    if (onComplete) {
        onComplete();
    }
}

Engine::Routine DataCollectionManager::ATTConsentDialogResultRequired(std::function<void()> onComplete) {
    static constexpr const char* Tag = "ATTConsentDialogResultRequired";
    SDKLog::Info("Requesting to show native ATT dialog.", Tag);

    // The flag lives on the heap and the callback holds its own share of it, so the callback can
    // still write to it after the routine is gone.
    const auto isDone = std::make_shared<bool>(false);
    _attPlatform->ShowATTDialogOrGetStatus([isDone](ATTStatus status) {
        SDKLog::Info("ATT native dialog result received as : " + Engine::EnumName(status), Tag);
        SDKLog::Info("Get ATTConsentStatus : " + Engine::EnumName(ATTConsentStatus()), Tag);
        *isDone = true;
    });
    co_await Engine::Until([&isDone] { return *isDone; });

    OnATTDialogResult.Raise(ATTConsentStatus());
    if (onComplete) {
        onComplete();
    }
}

int DataCollectionManager::ReadShared(const char* key) const {
    // The shared value is tried first, and this app's own setting answers only when no number
    // comes out of it. A shared "2" beside a local 1 therefore reads as Accepted, not Rejected.
    const std::optional<int> shared = Engine::ParseText<int>(_appGroupManager->GetValue(key).value_or(""));
    return shared.value_or(Engine::StoredSettings::GetInt(key));
}

void DataCollectionManager::WriteShared(const char* key, int value) {
    // Both places are written because ReadShared prefers the shared one: with only the local
    // setting changed, an older shared value would still win.
    _appGroupManager->SetValue(key, std::to_string(value));
    Engine::StoredSettings::SetInt(key, value);
}

Engine::Routine DataCollectionManager::GDPRConsentFlowRoutine() {
    SDKLog::Info("GDPRManager, waiting for consent", "GDPRConsentFlowRoutine");
    _gdprPlatform->Fetch();
    // The flag stays set once a result has come, so the wait ends at once if the result was raised
    // during Fetch or on an earlier run.
    co_await Engine::Until([this] { return _complianceResultReady; });

    // The result is not handed over directly: ComplianceResultReceived stores it and GDPRApplies
    // reads it back. If it applies, the routine ends here and the check is finished by
    // PanelClosed.
    if (GDPRApplies()) {
        GDPRConsentResultRequired(GDPRConsentRequirmentReason::UserCountryObligation);
        co_return;
    }

    // While the region is unknown the status stays None, so that the next run asks again.
    const bool isOutside = GDPRComplianceResult() == GDPRComplianceResult::DoesNotApply;
    SetConsentStatus(isOutside ? ConsentStatus::NotRequired : ConsentStatus::None);
    FinishCheck();
}

void DataCollectionManager::ComplianceResultReceived(DataCollection::GDPRComplianceResult result,
                                                     const std::string& /*countryCode*/) {
    SDKLog::Info("Tovarin.MarketingSDK.Core.DataCollection.DataCollectionManager, GDPR compliance result received " +
                     Engine::EnumName(result),
                 "GdprPlatform_OnGdprComplianceResult");
    _complianceResultReady = true;
    SetGDPRComplianceResult(result);
}

void DataCollectionManager::GDPRConsentResultRequired(GDPRConsentRequirmentReason reason) {
    // An open panel must stop the method here. OpenPrivacyPolicyPanel would return quietly, and
    // the test below would then announce the old panel as newly shown.
    if (_settings.ConsentRequirement != ConsentRequirement::GDPR || _panel) {
        return;
    }

    OpenPrivacyPolicyPanel(ConsentRequirement::GDPR);
    // Still null when no view could be created, in which case nothing is announced.
    if (_panel) {
        SDKLog::Info("GDPR panel created by request to ask user for consent.", "GDPRConsentResultRequired");
        OnGDPRConsentPanelShown.Raise(reason);
    }
}

void DataCollectionManager::OpenPrivacyPolicyPanel(ConsentRequirement requirement) {
    // GDPR and privacy policy requests share this one member, so at most one panel is open,
    // whichever of them asked first.
    if (_panel) {
        return;
    }

    _panel = UI::CreateLastingView(_settings.PrivacyPolicyPanelPrefab);
    if (!_panel) {
        SDKLog::Error("There is no consent panel to ask the player with.", "OpenPrivacyPolicyPanel");
        return;
    }

    _panel->ShowPanel(requirement);
    _panel->OnPanelClosed.Subscribe(this, &DataCollectionManager::PanelClosed);
    _panel->OnTermsOfUseRequested.Subscribe(this, &DataCollectionManager::OpenTermsOfUsePage);
    _panel->OnPrivacyPolicyRequested.Subscribe(this, &DataCollectionManager::OpenPrivacyPolicyPage);
}

void DataCollectionManager::PanelClosed(bool accepted) {
    SDKLog::Info("GDPR panel closed with result " + ToString(accepted), "PrivacyPolicyPanel_OnPanelClosed");
    // Cleared before any listener runs, so that one that asks for a new panel from within the
    // event is not turned away by the check for an open one.
    _panel = nullptr;
    OnConsentPanelClosed.Raise(accepted);

    const DataCollection::ConsentStatus status = accepted ? ConsentStatus::Accepted : ConsentStatus::Rejected;
    // Accepting again after an earlier acceptance stores nothing and does not repeat the finish
    // event. A first answer gets past this, since None equals neither outcome.
    if (status == ConsentStatus()) {
        return;
    }

    SetConsentStatus(status);
    if (accepted) {
        RunATTFlow([this] { FinishCheck(); });
    } else {
        FinishCheck();
    }
}

void DataCollectionManager::FinishCheck() {
    // Set before the event, so that a listener asking IsConsentCheckFinished() gets true. It stays
    // set when the player answers again later.
    _isConsentCheckFinished = true;
    OnConsentCheckFinished.Raise();
}

} // namespace Tovarin::MarketingSDK::Core::DataCollection
