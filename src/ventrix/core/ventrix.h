#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/core/ventrix/global_data.h"
#include "sdk/core/ventrix/records/economy_records.h"
#include "sdk/core/ventrix/records/gameplay_records.h"
#include "sdk/core/ventrix/records/log_records.h"
#include "sdk/core/ventrix/records/session_records.h"
#include "sdk/core/ventrix/user_data.h"
#include "ventrix/core/constants.h"
#include "ventrix/core/event_list.h"

#include <functional>

class VentrixAdapter;

namespace Tovarin::Ventrix {
// clang-format off
namespace Caching { class EventCacherManager; class FileSystemEventCacher; }
namespace Client { struct AnalyticsConfig; }
namespace Events { class EventBuilder; }
namespace Tracking { class EventTrackerManager; class IEventTracker; }
namespace Utilities { class SessionHelper; }
// clang-format on
} // namespace Tovarin::Ventrix

namespace Tovarin::Ventrix::Core {

namespace Data = Sdk::Ventrix::Events::Data;

/// The heart of the analytics client. It stamps each event with what all events share and caches it on disk at once. As
/// soon as the device is online it fetches the client's configuration, once a run, and starts the upload of the cache.
///
/// One lives for the whole run, and is reached through the static operations, which do nothing without it. Main thread
/// only.
class Ventrix : public Engine::Component {
public:
    using InitializeCallback = std::function<void(bool initialized)>;

    static constexpr const char* Version = "1.1.1";

    /// Raised when a long pause has ended and events already carry the new session's number.
    static inline Engine::Event<> OnNewSession;

    Ventrix();
    ~Ventrix() override;

    /// The component does this itself in its first frame. Only the call that starts the work is called back when it
    /// ends; calls after the end are called back at once.
    static void Initialize(const InitializeCallback& onComplete = {});
    static bool Initialized();

    static void SetLogLevel(Sdk::LogLevel logLevel);
    /// Until this has been called, events go without user data.
    static void SetUserData(std::shared_ptr<Data::UserData> userData, std::shared_ptr<Data::UserDataLite> userDataLite);
    /// Tests are told apart by their id. One with a negative id is refused with an error.
    static void AddOrUpdateABTestData(const Data::ABTestData& abTestData);

    // These three work without a component.
    static std::string Username();
    static void SetUsername(const std::string& username);
    static std::string UserId();

    // Each says whether the event was cached. One that breaks a check of its record is logged and dropped, never
    // thrown.

    static bool SendEvent(const Data::IAnalyticData& data);
    static bool SendLevelEvent(int previousLevel, int currentLevel, Sdk::ProgressType progressType);
    static bool SendAdImpressionEvent(const std::string& adName, Sdk::AdType adType, double cpm,
                                      const std::string& cpmCurrency, const std::string& network,
                                      const std::string& placementId, const std::string& screenName);
    static bool SendClickEvent(const std::string& screenName, const std::string& buttonName);
    static bool SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                                 const std::string& screen);
    static bool SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                              const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                              Sdk::DiffType diffType, const std::optional<std::string>& reasonId,
                              std::optional<std::int64_t> reasonStep, const std::optional<std::string>& reasonEventUuid,
                              const std::optional<std::string>& transactionId);
    static bool SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                                   const std::string& joinType, std::int64_t missionId,
                                   const std::string& missionStatus, const std::string& missionType,
                                   std::int64_t totalMissions, std::int64_t claimedMissions);
    static bool SendEventJoinEvent(std::int64_t eventId, const std::string& joinType, const std::string& eventType);
    static bool SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                                 const std::string& notificationId, bool isGDPRCountry, bool gdpr,
                                 const std::string& country, const std::optional<std::string>& username,
                                 const std::optional<std::string>& installSource);
    /// Sends a session's start once the disk holds the number and the user id that it tells
    /// (`Engine::Application::SendOnceStored`), so that a failed write and a kill cannot have the next run tell the
    /// same session again. The events raised while it waits are stamped as they come and wait behind it, in order:
    /// none of its session's events comes before it, and a kill loses them with it.
    static void StartSessionOnceStored(std::function<void()> start);
    /// Every sign-up of an installation carries the same event_uuid, so that copies of it count as one.
    static bool SendSignUpEvent(bool isReferred, const std::string& referenceToken);
    static bool SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                                const std::optional<std::string>& detail);
    static bool SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName);
    static bool SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId,
                                 std::int64_t progressionLevel, Sdk::UpgradeType upgradeType);
    static bool SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message);
    static bool SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message);
    static bool SendIAPEvent(const std::string& productName, const std::string& productId,
                             const std::string& productType, double price, const std::string& receiptInfo,
                             const std::optional<std::string>& localCurrency, std::optional<double> localPrice,
                             std::optional<bool> duplicateReceipt, const std::optional<std::string>& screenName);
    static bool SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType,
                                    const std::string& bundleName, const std::string& screen,
                                    const std::optional<std::vector<Data::IAPItemData>>& items);
    static bool SendAudioAdMissedOpportunityEvent(const std::string& logType,
                                                  const Data::AudioAdMissedOpportunityMessageData& message);

    /// Some cached event is not on the disk yet: it waits for the end of the store, or for a disk that refuses it.
    static bool HasUnwrittenEvents();
    /// Writes the events cached so far now, as every store's end does (a frame's, a focus loss's, a pause's, the
    /// quit's): for an event whose note is stored after it.
    static void WriteCachedEvents();
    /// How many events of this run waited for the disk until newer ones pushed them out.
    static std::int64_t DroppedEventCount();
    /// The number in this run of the event cached last, by which the two below know it.
    static std::int64_t CachedEventCount();
    /// The event of that number waits in memory for the disk.
    static bool IsEventWaiting(std::int64_t eventNumber);
    /// The event of that number waited until newer ones pushed it out, and is lost.
    static bool WasEventDropped(std::int64_t eventNumber);

    int ExecutionOrder() const override { return -99; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    Engine::Routine InitializeAsync(InitializeCallback onComplete);
    void OnConfigFetched(const Client::AnalyticsConfig& analyticsConfig);
    void SessionHelper_OnNewSession();

    void CreateGlobalData(Sdk::GameType gameType);
    /// Built on the spot for an event that comes before the first frame.
    Data::GlobalData& GlobalData();
    static void RefreshDeviceFacts();

    /// Sends with this event_uuid, or with a new one when none is given.
    static bool SendEvent(const Data::IAnalyticData& data, std::optional<std::string> eventUuid);
    void Stamp(std::optional<std::string> eventUuid);
    bool CacheEvent(const Data::IAnalyticData& data);
    /// Null when a record breaks a check.
    static JObject GenerateEvent(const Data::IAnalyticData& data);
    void GetRequiredData(const Data::IAnalyticData& data, Events::EventBuilder& builder) const;

    /// Empty when no component was created, or when its creation failed.
    static inline Engine::Ref<Ventrix> _instance;

    Enums::InitializationStatus _initializationStatus = Enums::InitializationStatus::None;
    std::shared_ptr<Data::UserData> _userData;
    std::shared_ptr<Data::UserDataLite> _userDataLite;
    std::optional<Data::GlobalData> _globalData;
    Data::ABTests _abTestDataDict;
    std::unique_ptr<Utilities::SessionHelper> _sessionHelper;
    std::shared_ptr<Caching::FileSystemEventCacher> _fileSystemEventCacher;
    std::shared_ptr<Caching::EventCacherManager> _eventCacherManager;
    /// These two are gone once the app has quit.
    std::shared_ptr<Tracking::IEventTracker> _eventTracker;
    std::unique_ptr<Tracking::EventTrackerManager> _eventTrackerManager;
    std::unique_ptr<VentrixAdapter> _ventrixEventHelper;
    /// Session starts that wait for the disk.
    int _startsWaiting = 0;
};

} // namespace Tovarin::Ventrix::Core
