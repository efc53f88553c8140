#include "ventrix/core/ventrix.h"

#include "engine/platform/device_info.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/utilities/utils.h"
#include "sdk/core/ventrix/event_builder.h"
#include "ventrix/adapter/ventrix_adapter.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/client/client.h"
#include "ventrix/core/settings.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/tracking/event_trackers.h"
#include "ventrix/utilities/session_helper.h"

#include <nlohmann/json.hpp>

namespace Tovarin::Ventrix::Core {
namespace {

namespace DeviceUtils = Sdk::Utilities::DeviceUtils;
namespace UserUtils = Sdk::Utilities::UserUtils;
using Sdk::Utilities::Utils::GenerateUUID;
using Status = Enums::InitializationStatus;

constexpr float InternetPollSeconds = 2.0F;

bool AreNotificationsEnabled() {
    return UserUtils::NotificationStatus() == Sdk::Utilities::NotificationStatus::Authorized;
}

void RefreshReachability(Data::UserData* userData) {
    if (userData != nullptr && userData->NetworkReachability) {
        userData->NetworkReachability = Engine::Reachability::Current();
    }
}

template <class Message>
Data::LogData ToLogData(const std::string& logType, const Message& message) {
    return Data::LogData(logType, std::make_shared<Message>(message));
}

} // namespace

Ventrix::Ventrix() = default;

Ventrix::~Ventrix() = default;

// Start-up and life cycle

void Ventrix::OnCreate() {
    if (_instance) {
        VentrixLogs::Error("Can only have one Ventrix SDK component at a time! Destroying second instance!",
                           "OnCreate");
        Engine::DestroyImmediate(Engine::Ref(Object()));
        return;
    }

    _instance = this;
    Engine::Scene::KeepAcrossLoads(*Object());
    try {
        Utilities::AppUtils::IncrementAppLaunchCount();
        _sessionHelper = std::make_unique<Utilities::SessionHelper>();
        VentrixLogs::Init(Settings::LogLevel(), Engine::Time::Now());
        _fileSystemEventCacher = std::make_shared<Caching::FileSystemEventCacher>();
        _eventCacherManager = std::make_shared<Caching::EventCacherManager>(_fileSystemEventCacher);
        _eventTracker = std::make_shared<Tracking::DummyEventTracker>();
        _eventTrackerManager = std::make_unique<Tracking::EventTrackerManager>(_eventTracker);
        _ventrixEventHelper = std::make_unique<VentrixAdapter>();
    } catch (...) {
        // The static operations would reach the parts that are missing.
        _instance = nullptr;
        throw;
    }
}

void Ventrix::OnFirstFrame() {
    if (_instance == this) {
        CreateGlobalData(Settings::GameType());
        _sessionHelper->OnNewSession.Subscribe(this, &Ventrix::SessionHelper_OnNewSession);
        _ventrixEventHelper->Initialize();
    }
}

void Ventrix::OnApplicationPause(bool isPaused) {
    if (_instance == this) {
        _sessionHelper->HandlePause(isPaused);
    }
}

void Ventrix::OnApplicationQuit() {
    StopAllRoutines();
    if (_eventTrackerManager) {
        _eventTrackerManager->StopTracking();
    }
    _eventTrackerManager.reset();
    _eventTracker.reset();
}

void Ventrix::OnDestroy() {
    if (_instance == this) {
        Client::Client::ForgetRun();
    }
}

void Ventrix::Initialize(const InitializeCallback& onComplete) {
    if (!_instance) {
        return;
    }

    switch (_instance->_initializationStatus) {
    case Status::None:
        _instance->StartRoutine(Utilities::AppUtils::CheckForInternet(
            InternetPollSeconds, [onComplete] { _instance->StartRoutine(_instance->InitializeAsync(onComplete)); }));
        break;
    case Status::InProgress: VentrixLogs::Info("Initialization in progress", "Initialize"); break;
    case Status::Successful:
    case Status::Failed:
        VentrixLogs::Info(Initialized() ? "SDK successfully initialized" : "SDK initialization failed", "Initialize");
        if (onComplete) {
            onComplete(Initialized());
        }
    }
}

bool Ventrix::Initialized() {
    return _instance && _instance->_initializationStatus == Status::Successful;
}

Engine::Routine Ventrix::InitializeAsync(InitializeCallback onComplete) {
    if (_initializationStatus != Status::None) {
        co_return;
    }

    _initializationStatus = Status::InProgress;
    Status outcome = Status::Failed;
    try {
        co_await Client::Client::Initialize(Settings::Environment());
        if (Client::Client::Initialized()) {
            OnConfigFetched(Client::Client::AnalyticsConfig.value());
            CreateGlobalData(Settings::GameType());
            outcome = Status::Successful;
        }
    } catch (const std::exception& error) {
        VentrixLogs::Exception(error, "InitializeAsync");
    }

    _initializationStatus = outcome;
    if (onComplete) {
        onComplete(Initialized());
    }
}

void Ventrix::OnConfigFetched(const Client::AnalyticsConfig& analyticsConfig) {
    const Client::ClientConfig& config = analyticsConfig.config;
    _fileSystemEventCacher->SetMaxEventCountInFile(config.batchSize);
    _sessionHelper->SessionIdRenewalIntervalInSeconds = config.sessionIdleTimeout;
    GlobalData().ServerRegion = analyticsConfig.bestRegion;

    // Any other text would make every session event fail its check.
    if (Data::IsIpAddress(analyticsConfig.requestIp)) {
        DeviceUtils::IPAddress = analyticsConfig.requestIp;
    }

    if (_eventTrackerManager) {
        _eventTracker =
            std::make_shared<Tracking::AmazonEventTracker>(this, _eventCacherManager, config.batchTimeoutMs);
        _eventTrackerManager->SetTracker(_eventTracker);
    }
}

void Ventrix::SessionHelper_OnNewSession() {
    GlobalData().SessionId = _sessionHelper->SessionCount();
    // The session may have begun within a send, which must not fail for a listener's sake.
    Engine::RunLogged([] { OnNewSession.Raise(); });
}

// What all events share

void Ventrix::SetLogLevel(Sdk::LogLevel logLevel) {
    if (_instance) {
        VentrixLogs::SetLogLevel(logLevel);
    }
}

void Ventrix::SetUserData(std::shared_ptr<Data::UserData> userData, std::shared_ptr<Data::UserDataLite> userDataLite) {
    if (_instance) {
        _instance->_userData = std::move(userData);
        _instance->_userDataLite = std::move(userDataLite);
    }
}

void Ventrix::AddOrUpdateABTestData(const Data::ABTestData& abTestData) {
    if (!_instance) {
        return;
    }

    // Every event carries every test, so one that breaks its check would take all later events with it.
    if (abTestData.TestId < 0) {
        VentrixLogs::Error(fmt::format("The A/B test '{}' has a negative id and is left out", abTestData.TestName),
                           "AddOrUpdateABTestData");
        return;
    }

    Data::ABTests& tests = _instance->_abTestDataDict;
    const auto known =
        std::ranges::find(tests, abTestData.TestId, [](const auto& entry) { return entry.second.TestId; });
    if (known != tests.end()) {
        known->second.From(abTestData);
    } else {
        tests.emplace_back(fmt::format("ab_test_{}", tests.size() + 1), abTestData.Clone());
    }
    _instance->GlobalData().AbTestObj = tests;
}

std::string Ventrix::Username() {
    return Engine::StoredSettings::GetString(Constants::USERNAME_CACHE_KEY);
}

void Ventrix::SetUsername(const std::string& username) {
    Engine::StoredSettings::SetString(Constants::USERNAME_CACHE_KEY, username);
}

std::string Ventrix::UserId() {
    return UserUtils::UserId();
}

void Ventrix::CreateGlobalData(Sdk::GameType gameType) {
    UserUtils::GetNotificationStatus();
    UserUtils::GetAdvertisingId();

    const auto market = Engine::EnumFromName<Sdk::MarketName>(DeviceUtils::StoreName());
    const std::optional<Client::Region>& region = Client::Client::Region;
    const bool isAdmin = false;
    // Each event gets its own; asking for the time here would end a pause.
    const std::int64_t sessionTime = 0;

    _globalData.emplace(UserId(), _sessionHelper->SessionCount(), GenerateUUID(), Settings::AppName(),
                        Engine::DeviceInfo::Current().appIdentifier, market.value_or(Sdk::MarketName::Unknown), isAdmin,
                        DeviceUtils::GetDevicePlatform(), UserUtils::GetLocaleLanguage(), UserUtils::AdvertisingId(),
                        UserUtils::GetVendorId(), Settings::AppVersion(), gameType, region ? region->region : "",
                        sessionTime, _abTestDataDict);
}

Data::GlobalData& Ventrix::GlobalData() {
    if (!_globalData) {
        CreateGlobalData(Settings::GameType());
    }
    return *_globalData;
}

void Ventrix::RefreshDeviceFacts() {
    UserUtils::GetAdvertisingId();
    UserUtils::GetNotificationStatus();
    _instance->GlobalData().IdfaGpsAdid = UserUtils::AdvertisingId();
}

// From a record to the cache

bool Ventrix::SendEvent(const Data::IAnalyticData& data) {
    if (!_instance) {
        return false;
    }

    _instance->Stamp();
    return _instance->CacheEvent(data);
}

void Ventrix::Stamp() {
    // This comes first: it may open a session, whose own event is then stamped and cached.
    const double sessionLength = _sessionHelper->SessionLength();
    GlobalData().SessionTime = static_cast<std::int64_t>(sessionLength);
    GlobalData().EventUUID = GenerateUUID();

    RefreshReachability(_userData.get());
    RefreshReachability(_userDataLite.get());
}

bool Ventrix::CacheEvent(const Data::IAnalyticData& data) {
    constexpr const char* Tag = "CacheEvent";
    try {
        const JObject event = GenerateEvent(data);
        if (!event.is_null()) {
            return _eventCacherManager->CacheEvent(event);
        }
        VentrixLogs::Error("Couldn't save event because generated event is null", Tag);
    } catch (const std::exception& error) {
        VentrixLogs::Error(error, Tag);
    }
    return false;
}

JObject Ventrix::GenerateEvent(const Data::IAnalyticData& data) {
    try {
        Events::EventBuilder builder;
        builder.SetContainerData(_instance->GlobalData());
        builder.AddEventData(data);
        _instance->GetRequiredData(data, builder);
        return builder.ToJObject();
    } catch (const std::exception& error) {
        VentrixLogs::Error(error, "GenerateEvent");
        return nullptr;
    }
}

void Ventrix::GetRequiredData(const Data::IAnalyticData& data, Events::EventBuilder& builder) const {
    for (const Data::UserDataKind kind : data.DependencyTypes()) {
        const Data::UserData* userData = kind == Data::UserDataKind::UserData ? _userData.get() : _userDataLite.get();
        if (userData != nullptr) {
            GetRequiredData(*userData, builder);
            builder.AddEventData(*userData);
        }
    }
}

// The kinds of event

bool Ventrix::SendLevelEvent(int previousLevel, int currentLevel, Sdk::ProgressType progressType) {
    return SendEvent(Data::LevelData(previousLevel, currentLevel, progressType));
}

bool Ventrix::SendAdImpressionEvent(const std::string& adName, Sdk::AdType adType, double cpm,
                                    const std::string& cpmCurrency, const std::string& network,
                                    const std::string& placementId, const std::string& screenName) {
    return SendEvent(Data::AdImpressionData(adName, adType, cpm, cpmCurrency, network, placementId, screenName));
}

bool Ventrix::SendClickEvent(const std::string& screenName, const std::string& buttonName) {
    return SendEvent(Data::ClickData(screenName, buttonName));
}

bool Ventrix::SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                               const std::string& screen) {
    if (!_instance) {
        return false;
    }

    RefreshDeviceFacts();
    return SendEvent(Data::ConsentData(isGdprCountry, gdpr, AreNotificationsEnabled(), UserUtils::GetIDFAStatus(),
                                       action, type, screen));
}

bool Ventrix::SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                            const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                            Sdk::DiffType diffType, const std::optional<std::string>& reasonId,
                            std::optional<std::int64_t> reasonStep, const std::optional<std::string>& reasonEventUuid,
                            const std::optional<std::string>& transactionId) {
    return SendEvent(Data::DiffData(itemId, itemType, itemAmount, reason, reasonAction, lastValue, diffType, reasonId,
                                    reasonStep, reasonEventUuid, transactionId));
}

bool Ventrix::SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                                 const std::string& joinType, std::int64_t missionId, const std::string& missionStatus,
                                 const std::string& missionType, std::int64_t totalMissions,
                                 std::int64_t claimedMissions) {
    return SendEvent(Data::EventData(eventId, eventType, joinCount, joinType, missionId, missionStatus, missionType,
                                     totalMissions, claimedMissions));
}

bool Ventrix::SendEventJoinEvent(std::int64_t eventId, const std::string& joinType, const std::string& eventType) {
    return SendEvent(Data::EventJoinData(eventId, joinType, eventType));
}

bool Ventrix::SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                               const std::string& notificationId, bool isGDPRCountry, bool gdpr,
                               const std::string& country, const std::optional<std::string>& username,
                               const std::optional<std::string>& installSource) {
    if (!_instance) {
        return false;
    }

    RefreshDeviceFacts();
    return SendEvent(Data::SessionData(DeviceUtils::IPAddress, identifications, isNotificationLogin, notificationId,
                                       country.empty() ? UserUtils::GetLocaleCountry() : country,
                                       DeviceUtils::OperatingSystemVersion(), AreNotificationsEnabled(), isGDPRCountry,
                                       gdpr, UserUtils::GetIDFAStatus(), username, installSource));
}

bool Ventrix::SendSignUpEvent(bool isReferred, const std::string& referenceToken) {
    return SendEvent(Data::SignUpData(DeviceUtils::IPAddress, isReferred, referenceToken));
}

bool Ventrix::SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                              const std::optional<std::string>& detail) {
    return SendEvent(Data::SocialData(type, action, reason, detail));
}

bool Ventrix::SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName) {
    return SendEvent(Data::TutorialData(step, stepName, tutorialName));
}

bool Ventrix::SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId,
                               std::int64_t progressionLevel, Sdk::UpgradeType upgradeType) {
    return SendEvent(Data::UpgradeData(progressionType, progressionId, progressionLevel, upgradeType));
}

bool Ventrix::SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

bool Ventrix::SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

bool Ventrix::SendIAPEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                           double price, const std::string& receiptInfo,
                           const std::optional<std::string>& localCurrency, std::optional<double> localPrice,
                           std::optional<bool> duplicateReceipt, const std::optional<std::string>& screenName) {
    return SendEvent(Data::IAPData(productName, productId, productType, price, receiptInfo, localCurrency, localPrice,
                                   duplicateReceipt, screenName));
}

bool Ventrix::SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType,
                                  const std::string& bundleName, const std::string& screen,
                                  const std::optional<std::vector<Data::IAPItemData>>& items) {
    return SendEvent(Data::BundleJoinData(bundleId, bundleType, bundleName, screen, items));
}

bool Ventrix::SendAudioAdMissedOpportunityEvent(const std::string& logType,
                                                const Data::AudioAdMissedOpportunityMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

} // namespace Tovarin::Ventrix::Core
