/*
 * Runs the one live component that turns analytic records into cached events and gets a tracker
 * going for them. OnCreate builds the parts, Initialize waits for a connection and fetches the
 * configuration, and OnConfigFetched then replaces the tracker. A record passes through SendEvent,
 * which stamps the shared global data, builds a JSON event from it and hands that to the cacher
 * manager. Since the global data is shared, the stamp has to come directly before the build. The
 * static operations reach their state through _instance, which OnCreate sets.
 */
#include "ventrix/core/ventrix.h"

#include "engine/application.h"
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

// Updates the value only where the record already holds one, so a record without reachability
// stays without it. Null is allowed, because user data may not have been set yet.
void RefreshReachability(Data::UserData* userData) {
    if (userData != nullptr && userData->NetworkReachability) {
        userData->NetworkReachability = Engine::Reachability::Current();
    }
}

} // namespace

Ventrix::Ventrix() = default;

Ventrix::~Ventrix() = default;

// Start-up and life cycle

void Ventrix::OnCreate() {
    // The duplicate returns before it builds or claims anything, so its parts stay empty and the
    // `_instance == this` checks in the later callbacks keep it from touching the first one's
    // state.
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
        // Kept here as well as in the manager, because OnConfigFetched later sets the file limit
        // on this same object.
        _fileSystemEventCacher = std::make_shared<Caching::FileSystemEventCacher>();
        _eventCacherManager = std::make_shared<Caching::EventCacherManager>(_fileSystemEventCacher);
        _eventTracker = std::make_shared<Tracking::DummyEventTracker>();
        _eventTrackerManager = std::make_unique<Tracking::EventTrackerManager>(_eventTracker);
        _ventrixEventHelper = std::make_unique<VentrixAdapter>();
        // Every store of the program (a frame's end, a focus loss, a pause, the quit) ends with the events cached
        // since the last one, after the settings that the frame stored and the reports that waited for them.
        Engine::Application::OnStored.Subscribe(this, [] { WriteCachedEvents(); });
    } catch (...) {
        // The static operations would reach the parts that are missing.
        _instance = nullptr;
        throw;
    }
}

void Ventrix::OnFirstFrame() {
    if (_instance == this) {
        CreateGlobalData(Settings::GameType());
        // The global data exists before this subscription, and the subscription before the
        // adapter's start, so a session that opens from here on has its count copied into the
        // global data.
        _sessionHelper->OnNewSession.Subscribe(this, &Ventrix::SessionHelper_OnNewSession);
        _ventrixEventHelper->Initialize();
    }
}

void Ventrix::OnLateFrame() {
    if (_instance == this) {
        _ventrixEventHelper->SettleSignUp();
    }
}

void Ventrix::OnApplicationPause(bool isPaused) {
    if (_instance == this) {
        _sessionHelper->HandlePause(isPaused);
    }
}

void Ventrix::OnApplicationQuit() {
    // Routines stop first, so an initialization still under way cannot resume and install a new
    // tracker during the shutdown. The cacher is kept, so the store at the quit can still flush
    // events.
    StopAllRoutines();
    // Empty in a duplicate that OnCreate turned away, which never built its parts.
    if (_eventTrackerManager) {
        _eventTrackerManager->StopTracking();
    }
    _eventTrackerManager.reset();
    _eventTracker.reset();
}

void Ventrix::WriteCachedEvents() {
    if (_instance) {
        _instance->_eventCacherManager->Flush();
    }
}

void Ventrix::OnDestroy() {
    // A duplicate's end must not wipe the run that the first instance still uses.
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
        // The status stays None while the poll waits for a connection, so a second call can start
        // a second poll. The check at the top of InitializeAsync lets just the first of them
        // through.
        _instance->StartRoutine(Utilities::AppUtils::CheckForInternet(
            InternetPollSeconds, [onComplete] { _instance->StartRoutine(_instance->InitializeAsync(onComplete)); }));
        break;
    case Status::InProgress: VentrixLogs::Info("Initialization in progress", "Initialize"); break;
    // Both outcomes are final: a later call reports the result at once and starts no new attempt,
    // even after a failure.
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

// The callback is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the routine is suspended.
Engine::Routine Ventrix::InitializeAsync(InitializeCallback onComplete) {
    if (_initializationStatus != Status::None) {
        co_return;
    }

    _initializationStatus = Status::InProgress;
    // Failure is the default, so an exception and a client that did not get ready end alike.
    // Success reaches _initializationStatus only after the configuration is applied, so
    // Initialized() is still false while OnConfigFetched runs.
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

    // Empty once the application has quit, and then no tracker may start. The quit resets the
    // tracker together with its manager, so this one check covers both.
    if (_eventTrackerManager) {
        // The old tracker ends before the new one starts its first pass.
        _eventTracker->StopTracking();
        _eventTracker =
            std::make_shared<Tracking::AmazonEventTracker>(this, _eventCacherManager, config.batchTimeoutMs);
        _eventTrackerManager->SetTracker(_eventTracker);
    }

    // Any other text would make every session event fail its check.
    if (Data::IsIpAddress(analyticsConfig.requestIp)) {
        DeviceUtils::IPAddress = analyticsConfig.requestIp;
    }

    _sessionHelper->SessionIdRenewalIntervalInSeconds = config.sessionIdleTimeout;
    GlobalData().ServerRegion = analyticsConfig.bestRegion;
}

void Ventrix::SessionHelper_OnNewSession() {
    // Set before the listeners run, so events that they send already carry the new session's
    // number.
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
        // Ownership is shared, not copied: later changes to the caller's object show up in later
        // events, and Stamp writes the reachability into that same object. A null pointer leaves
        // that user data out of events.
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
    // Tests are matched by id, not by name or key, and an update keeps its key. Adding ids 7, 9
    // and 7 again gives ab_test_1 for 7 and ab_test_2 for 9, and the third call only updates
    // ab_test_1.
    const auto known =
        std::ranges::find(tests, abTestData.TestId, [](const auto& entry) { return entry.second.TestId; });
    if (known != tests.end()) {
        known->second.From(abTestData);
    } else {
        tests.emplace_back(fmt::format("ab_test_{}", tests.size() + 1), abTestData.Clone());
    }
    // Events are built from the global data, not from _abTestDataDict, so each change has to be
    // handed over.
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
    // Both requests go out before the values are read, since AdvertisingId() is passed to the new
    // global data below.
    UserUtils::GetNotificationStatus();
    UserUtils::GetAdvertisingId();

    const auto market = Engine::EnumFromName<Sdk::MarketName>(DeviceUtils::StoreName());
    const std::optional<Client::Region>& region = Client::Client::Region;
    const bool isAdmin = false;
    // Each event gets its own; asking for the time here would end a pause.
    const std::int64_t sessionTime = 0;

    // Replaces the whole object. A value set on the previous one survives only if it is passed in
    // again here, as the A/B tests are through _abTestDataDict. The region is empty until the
    // client knows one.
    _globalData.emplace(UserId(), _sessionHelper->SessionCount(), GenerateUUID(), Settings::AppName(),
                        Engine::DeviceInfo::Current().appIdentifier, market.value_or(Sdk::MarketName::Unknown), isAdmin,
                        DeviceUtils::GetDevicePlatform(), UserUtils::GetLocaleLanguage(), UserUtils::AdvertisingId(),
                        UserUtils::GetVendorId(), Settings::AppVersion(), gameType, region ? region->region : "",
                        sessionTime, _abTestDataDict);
}

Data::GlobalData& Ventrix::GlobalData() {
    // Created on demand, so code that runs before the first frame can use it too.
    if (!_globalData) {
        CreateGlobalData(Settings::GameType());
    }
    return *_globalData;
}

void Ventrix::RefreshDeviceFacts() {
    UserUtils::GetAdvertisingId();
    UserUtils::GetNotificationStatus();
    // The global data holds the advertising id from the time it was created, so a newer one has to
    // be written into it.
    _instance->GlobalData().IdfaGpsAdid = UserUtils::AdvertisingId();
}

// From a record to the cache

bool Ventrix::SendEvent(const Data::IAnalyticData& data) {
    return SendEvent(data, std::nullopt);
}

// A given id becomes the event's own; without one, Stamp generates a new id. False means that the
// event was not accepted, while true may also mean that it is queued behind a waiting session
// start.
bool Ventrix::SendEvent(const Data::IAnalyticData& data, std::optional<std::string> eventUuid) {
    if (!_instance) {
        return false;
    }

    _instance->Stamp(std::move(eventUuid));
    return _instance->CacheEvent(data);
}

void Ventrix::StartSessionOnceStored(std::function<void()> start) {
    if (!_instance) {
        return;
    }
    // Counted before it is queued, so events sent from now on line up behind this start. The count
    // drops again just before start() runs.
    ++_instance->_startsWaiting;
    Engine::Application::SendOnceStored([instance = _instance, start = std::move(start)] {
        if (instance) {
            --instance->_startsWaiting;
            start();
        }
    });
    // Asks for the store now, so the start need not wait for the frame's end.
    Engine::Application::Store();
}

bool Ventrix::HasUnwrittenEvents() {
    return _instance && _instance->_eventCacherManager->HasUnwrittenEvents();
}

std::int64_t Ventrix::CachedEventCount() {
    return _instance ? _instance->_eventCacherManager->CachedEventCount() : 0;
}

bool Ventrix::IsEventWaiting(std::int64_t eventNumber) {
    // Also false when there is no instance, so false alone does not show that the event was
    // written.
    return _instance && _instance->_eventCacherManager->IsWaiting(eventNumber);
}

bool Ventrix::WasEventDropped(std::int64_t eventNumber) {
    return _instance && _instance->_eventCacherManager->WasDropped(eventNumber);
}

std::int64_t Ventrix::DroppedEventCount() {
    return _instance ? _instance->_eventCacherManager->DroppedEventCount() : 0;
}

void Ventrix::Stamp(std::optional<std::string> eventUuid) {
    // This comes first: it may open a session, whose own event is then stamped and cached.
    const double sessionLength = _sessionHelper->SessionLength();
    // The cast drops the fraction, so 12.9 becomes 12. Time and id are written after
    // SessionLength() because a session event sent within it stamps the same global data and would
    // otherwise leave its own values in this event.
    GlobalData().SessionTime = static_cast<std::int64_t>(sessionLength);
    GlobalData().EventUUID = eventUuid ? std::move(*eventUuid) : GenerateUUID();

    RefreshReachability(_userData.get());
    RefreshReachability(_userDataLite.get());
}

bool Ventrix::CacheEvent(const Data::IAnalyticData& data) {
    constexpr const char* Tag = "CacheEvent";
    try {
        // Built at once even if caching must wait, so the event keeps the stamp of the moment it
        // was sent and not that of a later one.
        const JObject event = GenerateEvent(data);
        if (event.is_null()) {
            VentrixLogs::Error("Couldn't save event because generated event is null", Tag);
            return false;
        }
        // Behind a start that waits, in the queue's order; what that queue sends goes out in its own order.
        if (_startsWaiting > 0 && !Engine::Application::IsSendingStored()) {
            // The event is copied into the queued call, which outlives this function. The true
            // below says that it was queued; the cacher's own answer comes later and is not
            // reported.
            Engine::Application::SendOnceStored([instance = _instance, event] {
                if (instance) {
                    instance->_eventCacherManager->CacheEvent(event);
                }
            });
            return true;
        }
        return _eventCacherManager->CacheEvent(event);
    } catch (const std::exception& error) {
        VentrixLogs::Error(error, Tag);
    }
    return false;
}

// Any standard exception while building is logged and becomes a null JSON value, which CacheEvent
// turns into false.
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
    // Dependencies go in depth first. If a record needs UserData and that needs the lite kind, the
    // lite data is added first, then UserData. Data that was never set is skipped along with its
    // own dependencies. The kinds must not depend on each other in a circle, or the recursion
    // would not end.
    for (const Data::UserDataKind kind : data.DependencyTypes()) {
        const Data::UserData* userData = kind == Data::UserDataKind::UserData ? _userData.get() : _userDataLite.get();
        if (userData != nullptr) {
            GetRequiredData(*userData, builder);
            builder.AddEventData(*userData);
        }
    }
}

} // namespace Tovarin::Ventrix::Core
