/*
 * Connects the marketing SDK to Ventrix, turning SDK callbacks into Ventrix events and user data.
 * Two paths start it: the SDK's managers being created attaches the handlers, and the end of
 * Ventrix's initialization attaches the session handler and tries the sign-up. The sign-up spans
 * several steps, because the stored note that it happened may be set only once its event is no
 * longer waiting to be written. SendSignUpEvent begins an attempt, SendStoredSignUpEvent caches
 * the event, and SettleSignUp finishes what that left open through _waitingSignUp.
 */
#include "ventrix/adapter/ventrix_adapter.h"

#include "engine/application.h"

#include "engine/core/text.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/analytics/hyper_casual_level_data.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/notification/notification_manager.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/ui/admin_panel.h"
#include "sdk/core/utilities/user_utils.h"
#include "ventrix/core/settings.h"
#include "ventrix/core/ventrix.h"

namespace {

namespace Data = Tovarin::Ventrix::Core::Data;
namespace UserUtils = Sdk::Utilities::UserUtils;
using Sdk::MarketingSDK;
using Sdk::Analytics::LevelStatus;
using Tovarin::Ventrix::Core::ConsentResult;
using Tovarin::Ventrix::Core::Ventrix;

// Notes already stored are found by this exact text, so changing it would lose sight of them.
constexpr const char* IsSignedUpKey = "Ventrix_IsSignedUpKey";

template <class Platform>
struct Keyword {
    std::string_view word;
    Platform platform;
};

// Words are tried in this order within one module name, so the earlier one wins if a name has
// both.
constexpr Keyword<Sdk::AppTrackingPlatform> TrackingKeywords[] = {{"adjust", Sdk::AppTrackingPlatform::Adjust},
                                                                  {"appsflyer", Sdk::AppTrackingPlatform::Appsflyer}};
constexpr Keyword<Sdk::AdMediationPlatform> AdKeywords[] = {{"ironsource", Sdk::AdMediationPlatform::IronSource},
                                                            {"applovin", Sdk::AdMediationPlatform::ApplovinMax}};

// Only the name is lowered, so the word must already be in lower case. Any position counts:
// "MyAppLovinAdapter" mentions "applovin".
bool Mentions(std::string_view name, std::string_view lowerCaseWord) {
    return Engine::ToLower(name).find(lowerCaseWord) != std::string::npos;
}

/// The first installed module of the kind whose name has one of the words decides.
template <class Platform>
Platform FindPlatform(Sdk::ModuleType kind, std::span<const Keyword<Platform>> keywords) {
    const auto installed = MarketingSDK::InstalledModules().find(kind);
    if (installed == MarketingSDK::InstalledModules().end()) {
        return Platform::Unknown;
    }

    // The order of modules outranks that of keywords: with an applovin module installed ahead of
    // an ironsource one, the result is ApplovinMax, although ironsource comes first in the table.
    for (const Sdk::ModuleInfo& module : installed->second) {
        for (const auto& [word, platform] : keywords) {
            if (Mentions(module.name, word)) {
                return platform;
            }
        }
    }
    return Platform::Unknown;
}

Data::AttributionInfo Attribution() {
    const Sdk::AppTrackingPlatform platform = VentrixAdapter::GetAppTrackingPlatform();
    if (const auto found = MarketingSDK::AppTracking()->AppTrackingConversionData()) {
        return {platform,         found->Id,     found->NetworkName, found->CampaignName,
                found->AdSetName, found->AdName, found->IsOrganic};
    }
    // Without conversion data the player is reported as organic, with the tracker's user id and no
    // campaign names.
    return {.Platform = platform, .Id = MarketingSDK::AppTracking()->AppTrackingUserId(), .IsOrganic = true};
}

std::string FirebaseInstallationId() {
    for (const auto& [name, userId] : MarketingSDK::Analytics()->GetUserIdsEachPlatform()) {
        if (Mentions(name, "firebase")) {
            return userId;
        }
    }
    // An empty text means that no analytics platform with such a name reported an id.
    return {};
}

bool IsHyperCasual() {
    return Tovarin::Ventrix::Core::Settings::GameType() == Sdk::GameType::HyperCasual;
}

Sdk::ProgressType ToProgressType(LevelStatus status) {
    switch (status) {
    case LevelStatus::Fail: return Sdk::ProgressType::Fail;
    case LevelStatus::Success: return Sdk::ProgressType::Finish;
    case LevelStatus::Start: return Sdk::ProgressType::Start;
    case LevelStatus::Skip: return Sdk::ProgressType::Skip;
    }
    // Reached only by a value outside the enumerators above. As the switch has no default,
    // compilers can warn when a new status is not handled.
    throw Engine::ArgumentOutOfRangeError("status", status);
}

// The enumerator's name becomes the text in the event, so renaming accept or reject would change
// what is sent.
std::string AcceptIf(bool isAccepted) {
    return Engine::EnumName(isAccepted ? ConsentResult::accept : ConsentResult::reject);
}

// Both privacy answers are read at the moment of sending, so the event carries the state after the
// change that caused it. The screen is sign_up for every kind of consent.
void SendConsentEvent(const std::string& action, const std::string& type) {
    Ventrix::SendConsentEvent(VentrixAdapter::IsGdprCountry(), VentrixAdapter::IsDataSharable(), action, type,
                              Engine::EnumName(Tovarin::Ventrix::Core::GameScreen::sign_up));
}

} // namespace

// Only the creation event is used here; the managers themselves are first touched in its handler,
// when they exist.
VentrixAdapter::VentrixAdapter() {
    MarketingSDK::OnManagersCreated.Subscribe(this, &VentrixAdapter::MarketingSDK_OnManagersCreated);
}

void VentrixAdapter::Initialize() {
    // The client's component owns both this adapter and the routine that calls back.
    Ventrix::Initialize([this](bool /*initialized*/) { InitializationEnded(); });
}

bool VentrixAdapter::IsSignedUp() {
    // Any value other than 1 counts as not signed up.
    return Engine::StoredSettings::GetInt(IsSignedUpKey) == 1;
}

void VentrixAdapter::SetSignedUp(bool isSignedUp) {
    Engine::StoredSettings::SetInt(IsSignedUpKey, isSignedUp ? 1 : 0);
    // Not at the frame's end: a kill before it would have the next run send the event again.
    Engine::Application::Store();
}

bool VentrixAdapter::IsGdprCountry() {
    return MarketingSDK::DataCollectionManager()->GDPRComplianceResult() ==
           Sdk::DataCollection::GDPRComplianceResult::Applies;
}

bool VentrixAdapter::IsDataSharable() {
    return MarketingSDK::DataCollectionManager()->IsDataSharable();
}

void VentrixAdapter::SendSignUpEvent(bool isReferred, const std::string& referenceToken) {
    // A new attempt replaces one still waiting; left in place, it would make SendStoredSignUpEvent
    // return without sending.
    _waitingSignUp.reset();
    if (IsSignedUp()) {
        return;
    }

    // Its id is made from the installation's user id: it waits for the write that records the id, so that a failed
    // write and a kill cannot have the next run sign up again under another.
    Engine::Application::SendOnceStored([adapter = Engine::Ref<VentrixAdapter>(this), isReferred, referenceToken] {
        // The reference is empty if the adapter is gone by the time of the write. Nothing is sent
        // then and no note is set, so a later run can still sign up.
        if (adapter) {
            adapter->SendStoredSignUpEvent(isReferred, referenceToken);
        }
    });
    // Asked for after the callback is queued, so that this write can already release it.
    Engine::Application::Store();
}

void VentrixAdapter::SendStoredSignUpEvent(bool isReferred, const std::string& referenceToken) {
    // Checked again because time has passed since the call. If two calls were queued before the
    // write, the first sends its event and the second stops here.
    if (IsSignedUp() || _waitingSignUp) {
        return;
    }

    // An event that breaks its record's check is logged, and tried again by the next run.
    if (Ventrix::SendSignUpEvent(isReferred, referenceToken)) {
        // The note is stored at the end of this frame, so the event must be on the disk before it; a kill between the
        // two makes the next run send it again, under the same id.
        const std::int64_t eventNumber = Ventrix::CachedEventCount();
        // The count is read just before this, while the sign-up is still the newest cached event,
        // so it serves as that event's number.
        Ventrix::WriteCachedEvents();
        // Still waiting after the write means that it did not reach the disk. The note must stay
        // unset then, and SettleSignUp takes over with the remembered arguments.
        if (Ventrix::IsEventWaiting(eventNumber)) {
            _waitingSignUp = WaitingSignUp{isReferred, referenceToken, eventNumber};
        } else {
            SetSignedUp(true);
        }
    }
}

// Meant to be called repeatedly: it returns at once until the waiting event has left the queue,
// then either sets the note or starts over.
void VentrixAdapter::SettleSignUp() {
    // Its own line, not every event cached since: a frame that caches one before this hook must not put the note off.
    if (!_waitingSignUp || Ventrix::IsEventWaiting(_waitingSignUp->eventNumber)) {
        return;
    }

    // Moved out of the member, not referred to: SendSignUpEvent takes the token by reference and
    // clears _waitingSignUp first, which would destroy the token while in use.
    const WaitingSignUp waiting = *std::exchange(_waitingSignUp, std::nullopt);
    // An event that no longer waits was either written or dropped. Only a written one may set the
    // note; a dropped one is sent again with the same arguments.
    if (!Ventrix::WasEventDropped(waiting.eventNumber)) {
        SetSignedUp(true);
    } else {
        SendSignUpEvent(waiting.isReferred, waiting.referenceToken);
    }
}

void VentrixAdapter::SendSessionEvent() {
    // Taking the login marks the notification as used, so it belongs to this session alone; a
    // second call would normally find nothing.
    const std::string notification = TakeNotificationLogin();
    const std::string username = Ventrix::Username();
    // All values are captured now, so the event describes the session's start even if the write
    // ends later. The adapter itself is not captured, so the callback does not depend on its
    // lifetime. The user id stands in for an empty username.
    Ventrix::StartSessionOnceStored([identifications = GetIdentifications(), notification,
                                     isGdprCountry = IsGdprCountry(), isDataSharable = IsDataSharable(),
                                     country = UserUtils::CountryCode(),
                                     name = username.empty() ? Ventrix::UserId() : username] {
        Ventrix::SendSessionEvent(identifications, !notification.empty(), notification, isGdprCountry, isDataSharable,
                                  country, name, "");
    });
}

void VentrixAdapter::SendLevelEvent(int levelProgressIndex, LevelStatus status, const std::string& levelId,
                                    std::optional<float> time) {
    if (IsHyperCasual()) {
        // Widened before the subtraction, so that even the smallest int has a predecessor. Index 5
        // is sent as progress from 4 to 5.
        const std::int64_t level = levelProgressIndex;
        Ventrix::SendEvent(
            ::HyperCasualLevelData(level - 1, level, ToProgressType(status), levelId, time, "experience"));
    }
}

void VentrixAdapter::SetHyperCasualUserData(std::int64_t level) {
    // The full and the lite record are replaced together, so that they agree on the level.
    Ventrix::SetUserData(std::make_shared<Data::HyperCasualUserData>(level),
                         std::make_shared<Data::HyperCasualLiteUserData>(level));
}

void VentrixAdapter::SetABDataFromRemote() {
    for (const auto& test : MarketingSDK::RemoteConfig()->UserAbConfigDataList()) {
        Ventrix::AddOrUpdateABTestData({test.isForNewUser, test.testId, test.testName, test.testVariant});
    }
}

// Collected afresh on each call, so attribution that arrived since the last session is included.
Data::Identifications VentrixAdapter::GetIdentifications() {
    const Data::MediationInfo mediation{GetAdPlatform(), UserUtils::UserId()};
    return {Attribution(), "", "", mediation, FirebaseInstallationId(), std::nullopt};
}

Sdk::AppTrackingPlatform VentrixAdapter::GetAppTrackingPlatform() {
    return FindPlatform<Sdk::AppTrackingPlatform>(Sdk::ModuleType::AppTracking, TrackingKeywords);
}

Sdk::AdMediationPlatform VentrixAdapter::GetAdPlatform() {
    return FindPlatform<Sdk::AdMediationPlatform>(Sdk::ModuleType::Ad, AdKeywords);
}

void VentrixAdapter::MarketingSDK_OnManagersCreated() {
    auto& remoteConfig = *MarketingSDK::RemoteConfig();
    remoteConfig.OnLoadingCompleted.Subscribe(this, &VentrixAdapter::RemoteConfig_OnLoadingCompleted);
    remoteConfig.OnUserABDataUpdated.Subscribe(this, &VentrixAdapter::RemoteConfig_OnUserABDataUpdated);

    auto& consent = *MarketingSDK::DataCollectionManager();
    consent.OnATTDialogResult.Subscribe(this, &VentrixAdapter::DataCollectionManager_OnATTDialogResult);
    consent.OnConsentStatusChanged.Subscribe(this, &VentrixAdapter::DataCollectionManager_OnGDPRConsentStatusChanged);

    auto& notifications = *MarketingSDK::NotificationManager();
    notifications.OnPermissionChanged.Subscribe(this, &VentrixAdapter::NotificationManager_OnPermissionChanged);

    auto& analytics = *MarketingSDK::Analytics();
    analytics.OnLevelUpdated.Subscribe(this, &VentrixAdapter::Analytics_OnLevelUpdated);
    analytics.OnABTestDataUpdated.Subscribe(this, &VentrixAdapter::Analytics_OnABTestDataUpdated);
}

void VentrixAdapter::DataCollectionManager_OnATTDialogResult(Sdk::ATTStatus status) {
    // The status name itself is sent here, not an accept or reject as for the other two consents.
    SendConsentEvent(Engine::EnumName(status), "att_status");
}

void VentrixAdapter::DataCollectionManager_OnGDPRConsentStatusChanged(Sdk::DataCollection::ConsentStatus status) {
    using Sdk::DataCollection::ConsentStatus;

    // A player who was never asked has given no answer to report.
    if (status != ConsentStatus::None) {
        // Every answer but Rejected is reported as accept.
        SendConsentEvent(AcceptIf(status != ConsentStatus::Rejected), "gdpr");
    }
}

void VentrixAdapter::NotificationManager_OnPermissionChanged(Sdk::Notification::PermissionStatus status) {
    if (IsHyperCasual()) {
        // Here the rule is the reverse of the GDPR one: only Authorized is reported as accept, and
        // every other status as reject.
        SendConsentEvent(AcceptIf(status == Sdk::Notification::PermissionStatus::Authorized), "notification");
    }
}

void VentrixAdapter::Analytics_OnLevelUpdated(int level) {
    if (IsHyperCasual()) {
        SetHyperCasualUserData(level);
    }
}

void VentrixAdapter::Analytics_OnABTestDataUpdated(const std::string& testName, const std::string& variantName) {
    // The callback brings only names, so the new-user flag is false and the test id 0, whereas
    // SetABDataFromRemote passes on the real ones.
    Ventrix::AddOrUpdateABTestData({false, 0, testName, variantName});
}

// Runs whatever the outcome of the initialization, since the caller ignores that flag.
void VentrixAdapter::InitializationEnded() {
    // There may be no admin panel; the rest must still run.
    if (const auto panel = MarketingSDK::AdminPanel()) {
        panel->AddAdminPanelItemWithLineItem("Ventrix User Id", Ventrix::UserId());
    }
    Ventrix::OnNewSession.Subscribe(this, &VentrixAdapter::Ventrix_OnNewSession);
    // Tried on every run; the stored note ends the attempt early once a sign-up has gone through.
    SendSignUpEvent(false, "");
}

std::string VentrixAdapter::TakeNotificationLogin() {
    const auto info = MarketingSDK::NotificationManager()->GetLastNotificationInfo();
    // A notification with an id is reported once in a row: id 7 gives its data on the first call
    // and an empty text on the next. One without an id cannot be recognized as a repeat and is
    // reported each time.
    if (!info || info->Data.empty() || (info->Id && info->Id == _lastNotificationId)) {
        return {};
    }

    // Only the latest id is remembered, and one without an id clears it.
    _lastNotificationId = info->Id;
    return info->Data;
}
