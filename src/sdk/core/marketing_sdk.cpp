/*
 * Runs the SDK from one scene component. OnCreate builds the managers, OnFirstFrame starts those
 * that need not wait, and the first reachable network and the first end of the consent check start
 * the others, each through DelayedManagerInitialize. The static accessors go through _instance and
 * give null while there is none. App events reach the managers through ForEachManager, in the
 * order of _allManagers. Settings and the list of installed modules belong to the process and
 * outlive a component until ForgetProcess drops them.
 */
#include "sdk/core/marketing_sdk.h"

#include "engine/application.h"
#include "engine/core/type_name.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/ab_test/ab_test_controller.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/android/android_bridge.h"
#include "sdk/core/app_group/app_group_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/audio_ads/audio_ad_manager.h"
#include "sdk/core/authentication/authentications_manager.h"
#include "sdk/core/backend_service/backend_service_manager.h"
#include "sdk/core/cloud_storage/cloud_key_value_storage_controller.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/event_wiring.h"
#include "sdk/core/first_session.h"
#include "sdk/core/help_desk/help_desk_manager.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/core/native/native_controller.h"
#include "sdk/core/native_ads/native_ad_manager.h"
#include "sdk/core/notification/notification_manager.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/remote_config/remote_value_bounds.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/social_group/social_group_manager.h"
#include "sdk/core/ui/admin_panel.h"
#include "sdk/core/ui/info_dialog_panel.h"
#include "sdk/core/ui/lasting_view.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/utilities/engine_main_thread_dispatcher.h"
#include "sdk/core/utilities/generic_utilities.h"
#include "sdk/core/utilities/time_manager.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/ventrix/ventrix_manager.h"

#include <fmt/ranges.h>

namespace Tovarin::MarketingSDK::Core {
namespace {

namespace CloudStore = CloudKeyValueStorage::CloudKeyValueStorageController;

// A change of the network is noticed only at the next poll, so up to about this much later.
constexpr float ReachabilityPollSeconds = 1.0F;
constexpr const char* CreationTag = "OnCreate";

std::unique_ptr<Settings> sdkSettings;
// Optional, so that a selection without any modules still counts as made and is not computed
// again.
std::optional<ModulesByType> installedModules;

std::string_view NameOf(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::ViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    default: return "NotReachable";
    }
}

// The first entry of the configured list counts as production, so the order of that list matters
// and it must not be empty. Whatever server was selected before is overwritten.
void SelectProductionServer(Settings& settings) {
    const TovarinBackendServerConfig production = settings.GetTovarinBackendServerConfigs().front();
    settings.SelectedTovarinBackendServerName = production.name;
    settings.SelectedTovarinBackendServerUrl = production.url;
    settings.SelectedTovarinBackendServerApiKey = production.apiKey;
}

/// Every key of endpoints.json. All are texts; a key that is not here is a misspelling and stops the start.
struct EndpointsFile {
    std::string consentUrl;
    std::string connectivityUrl;
    std::string impressionUrl;
    std::string impressionTokenSecret;
    std::string remoteConfigUrl;
    std::string ventrixProductionUrl;
    std::string ventrixSandboxUrl;
    std::string streamEndpoint;
    std::string identityEndpoint;
    std::string reachability;
};
// A field must be named here as well as in the struct: Boost.Describe knows only the members in
// this list.
BOOST_DESCRIBE_STRUCT(EndpointsFile, (),
                      (consentUrl, connectivityUrl, impressionUrl, impressionTokenSecret, remoteConfigUrl,
                       ventrixProductionUrl, ventrixSandboxUrl, streamEndpoint, identityEndpoint, reachability))

/// Every key of storage.json, likewise.
struct StorageFile {
    std::string saveMethod;
    std::string storagePassPhrase;
    std::string userIdPassPhrase;
};
BOOST_DESCRIBE_STRUCT(StorageFile, (), (saveMethod, storagePassPhrase, userIdPassPhrase))

template <class T, class... Arguments>
void Create(std::unique_ptr<T>& service, Arguments&&... arguments) {
    try {
        // When the constructor throws, the pointer keeps its old value, and the error is thrown on
        // with the full type name in front, so that the log in OnCreate tells which service
        // failed.
        service = std::make_unique<T>(arguments...);
    } catch (const std::exception& error) {
        throw Engine::Error("{}: {}", Engine::FullTypeName(typeid(T)), error.what());
    }
}

/// The installed modules that the settings select.
ModulesByType SelectInstalledModules(const Settings* settings) {
    // Null settings are allowed: the default import settings then decide.
    return ProductionPackageHelper::SelectModules(MarketingSDK::ProductionPackageInfo,
                                                  settings != nullptr ? settings->packageImportSettings
                                                                      : PackageImportSettings());
}

} // namespace

// Members are destroyed in reverse order. The wiring goes first, while the managers it listens to
// still exist, and the help desk and data collection go before the notification manager and app
// group that their constructors were given by reference. Keep this in mind when moving a member.
struct MarketingSDK::Services {
    std::unique_ptr<AppGroup::AppGroupManager> appGroup;
    std::unique_ptr<Core::Ads::AdManager> ads;
    std::unique_ptr<Core::NativeAds::NativeAdManager> nativeAds;
    std::unique_ptr<Core::AudioAds::AudioAdManager> audioAds;
    std::unique_ptr<Core::AppTracking::AppTrackingManager> appTracking;
    std::unique_ptr<Core::Analytics::AnalyticsManager> analytics;
    std::unique_ptr<Core::RemoteConfig::RemoteConfigManager> remoteConfig;
    std::unique_ptr<Core::Native::NativeController> native;
    std::unique_ptr<Core::DataCollection::DataCollectionManager> dataCollection;
    std::unique_ptr<Core::ABTest::ABTestController> abTest;
    std::unique_ptr<Core::Notification::NotificationManager> notification;
    std::unique_ptr<Core::BackendService::BackendServiceManager> backendService;
    std::unique_ptr<Core::SocialGroup::SocialGroupManager> socialGroup;
    std::unique_ptr<Core::Ventrix::VentrixManager> ventrix;
    std::unique_ptr<Core::HelpDesk::HelpDeskManager> helpDesk;
    std::unique_ptr<Core::Authentication::AuthenticationsManager> authentication;
    std::unique_ptr<EventWiring> wiring;
};

MarketingSDK::MarketingSDK() : _services(std::make_unique<Services>()) {}

// Defined here and not in the class, because deleting a Services needs its full definition, which
// only this place has.
MarketingSDK::~MarketingSDK() = default;

Settings* MarketingSDK::Settings() {
    // A load that gives null is not remembered, so the next call tries again. After a success the
    // same object is returned until ForgetProcess.
    if (!sdkSettings) {
        sdkSettings = Settings::Load(SettingsFileName);
    }
    return sdkSettings.get();
}

const ModulesByType& MarketingSDK::InstalledModules() {
    // The selection is made once, from the settings of that moment; later changes to the import
    // settings have no effect until ForgetProcess.
    if (!installedModules) {
        SDKLog::Warning("Heavy process running!! ", "GetInstalledModules");
        installedModules = SelectInstalledModules(Settings());
    }
    return *installedModules;
}

// Puts the process-wide state back to where a fresh process has it, so that the SDK can start
// anew. The managers hold a reference to the settings, and InstalledModules hands out a reference
// too, so nothing that uses either may live on past this call.
void MarketingSDK::ForgetProcess() {
    sdkSettings.reset();
    installedModules.reset();
    PlatformRegistry::Clear();
    ABTest::ABTestController::Forget();
    RemoteConfigDefinitions::RestoreDefaults();
    RemoteConfig::RemoteValueBounds::ForgetWarnings();
    Utilities::DeviceUtils::IPAddress = Utilities::DeviceUtils::UnknownIPAddress;
    Android::Bridge::ForgetDefinedClasses();
    SDKLog::SetLogLevel(SDKLog::StartLevel);
}

// Goes through the configuration without starting anything. The results of the reads are dropped,
// except that the settings stay loaded for later calls; what counts is that a file that cannot be
// accepted shows itself here.
void MarketingSDK::CheckConfiguration() {
    // Only read here: the registry itself is built when the SDK starts, under its own log level.
    SelectInstalledModules(Settings());
    ProductionPackageHelper::GetInstalledModuleBundles();
    ABTest::ABTestController::Settings();

    Engine::LoadConfig<EndpointsFile>("endpoints.json");
    Engine::LoadConfig<StorageFile>("storage.json");
}

// The member pointer picks the service, so each accessor below is one line. Null comes back in two
// cases: there is no instance, or the instance has not created that service yet. Callers must
// therefore check the result, during the start above all.
template <class T>
Engine::Ref<T> MarketingSDK::Access(std::unique_ptr<T> Services::*service) {
    return _instance ? (*_instance->_services.*service).get() : nullptr;
}

Engine::Ref<Ads::AdManager> MarketingSDK::Ads() {
    return Access(&Services::ads);
}

Engine::Ref<NativeAds::NativeAdManager> MarketingSDK::NativeAds() {
    return Access(&Services::nativeAds);
}

Engine::Ref<AudioAds::AudioAdManager> MarketingSDK::AudioAds() {
    return Access(&Services::audioAds);
}

Engine::Ref<AppTracking::AppTrackingManager> MarketingSDK::AppTracking() {
    return Access(&Services::appTracking);
}

Engine::Ref<Analytics::AnalyticsManager> MarketingSDK::Analytics() {
    return Access(&Services::analytics);
}

Engine::Ref<RemoteConfig::RemoteConfigManager> MarketingSDK::RemoteConfig() {
    return Access(&Services::remoteConfig);
}

Engine::Ref<Native::NativeController> MarketingSDK::Native() {
    return Access(&Services::native);
}

Engine::Ref<DataCollection::DataCollectionManager> MarketingSDK::DataCollectionManager() {
    return Access(&Services::dataCollection);
}

Engine::Ref<ABTest::ABTestController> MarketingSDK::AbTestController() {
    return Access(&Services::abTest);
}

Engine::Ref<Notification::NotificationManager> MarketingSDK::NotificationManager() {
    return Access(&Services::notification);
}

Engine::Ref<BackendService::BackendServiceManager> MarketingSDK::BackendServiceManager() {
    return Access(&Services::backendService);
}

Engine::Ref<SocialGroup::SocialGroupManager> MarketingSDK::SocialGroupManager() {
    return Access(&Services::socialGroup);
}

Engine::Ref<Ventrix::VentrixManager> MarketingSDK::Ventrix() {
    return Access(&Services::ventrix);
}

Engine::Ref<HelpDesk::HelpDeskManager> MarketingSDK::HelpDesk() {
    return Access(&Services::helpDesk);
}

Engine::Ref<Authentication::AuthenticationsManager> MarketingSDK::Authentication() {
    return Access(&Services::authentication);
}

Engine::Ref<UI::AdminPanel> MarketingSDK::AdminPanel() {
    return _instance ? _instance->_adminPanel : nullptr;
}

bool MarketingSDK::IsConnectedToInternet() {
    // Answers from the last poll and does not ask the network itself.
    return _instance && _instance->_networkReachability != NetworkReachability::NotReachable;
}

bool MarketingSDK::IsFirstSession() {
    // Settled by FirstSession::Record in OnCreate, which runs after OnManagersCreated is raised;
    // listeners of that event ask too early.
    return _instance && _instance->_isFirstSession;
}

void MarketingSDK::ShowInfoDialogPanel(const std::string& message) {
    // Without an instance or a panel the message is dropped silently.
    if (_instance && _instance->_infoDialogPanel) {
        _instance->_infoDialogPanel->ShowInfoMessage(message);
    }
}

// Brings the SDK up in a fixed order: the checks that may leave it out, then the managers, then
// the wiring between them, then the user id and the panels. No manager is started here; that waits
// for OnFirstFrame. Each early return leaves this component without managers, and the later
// callbacks cope with that.
void MarketingSDK::OnCreate() {
    if (Settings() == nullptr) {
        Engine::Log::Error("Could not find Marketing Settings file in Resources folder. You can use top bar menu to "
                           "create one. Aborting Marketing SDK initialization!");
        return;
    }
    if (_instance) {
        SDKLog::Error("Can only have one Marketing SDK component at a time! Destroying second instance!", CreationTag);
        // This destroys the object that the running component belongs to, so nothing may touch its
        // members afterwards.
        Engine::DestroyImmediate(Engine::Ref(Object()));
        return;
    }
    if (Engine::StoredSettings::IsHeld()) {
        // The settings that the disk failed to give, or that are held with a save it failed to give, hold what was
        // told once and for all: the user, the first session, the sign-up, the cohort, the consent, and the events of
        // what is played again from the last good copy. Told from what this run has in their place, each would be told
        // twice, and a reward or a purchase paid into a save that is not stored would be lost. The services wait for
        // a run that can read them.
        Engine::Log::Error(
            "The marketing SDK is left out of this run: the stored settings, or a save, could not be read.");
        return;
    }

    // Set before the managers are built, because their construction already uses the static
    // accessors: app tracking is given the result of DataCollectionManager, which would be null
    // without an instance.
    _instance = this;
    Engine::Scene::KeepAcrossLoads(*Object());
    SDKLog::SetLogLevel(Settings()->LogLevel);
    Utilities::TimeManager::Create();
    CloudStore::Initialize(Settings()->LogLevel >= LogLevel::Info);

    const auto start = std::chrono::steady_clock::now();
    // Throws away names left from an earlier start, so that the second call below reports only the
    // platforms that failed in this one.
    Utilities::GenericUtilities::TakeUnbuiltPlatforms();
    try {
        CreateManagers();
    } catch (const std::exception& error) {
        // The managers lean on each other, so none of them can run without it: the SDK stays off, as without
        // settings, and the game goes on without its services.
        Engine::Log::Error("The marketing SDK could not start and is left out: {}", error.what());
        // The list holds plain pointers into the services, so it is emptied before they are
        // destroyed. A new empty Services takes their place, since the other methods use _services
        // without a null check.
        _allManagers.clear();
        _services = std::make_unique<Services>();
        _instance = nullptr;
        return;
    }
    // A platform that could not be built costs only its own service, whereas a manager that fails
    // ends the whole start above.
    if (const auto unbuilt = Utilities::GenericUtilities::TakeUnbuiltPlatforms(); !unbuilt.empty()) {
        Engine::Log::Error("These services could not start and are left out: {}", fmt::join(unbuilt, ", "));
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    SDKLog::Info(fmt::format("sdk initialize time : {}", elapsed.count()), CreationTag);

    Engine::RunLogged([] { OnManagersCreated.Raise(); });
    // Subscribed before OnFirstFrame starts any manager, so the first end of the consent check
    // cannot be missed.
    _services->dataCollection->OnConsentCheckFinished.Subscribe(this, &MarketingSDK::ConsentCheckFinished);
    Create(_services->wiring);

    _isFirstSession = FirstSession::Record();
    ShareUserId();
    Engine::SceneObject::Create("EngineMainThreadDispatcher")->Add<EngineMainThreadDispatcher>();
    SelectProductionServer(*Settings());
    CreatePanels();
    SDKLog::Info(fmt::format("Marketing SDK created with Version {}.", Version), CreationTag);
}

// Builds the services in an order that their arguments dictate, then fills _allManagers as the
// last step. If one constructor throws, the list stays empty and the caller discards what was
// built.
void MarketingSDK::CreateManagers() {
    const Engine::Ref<Engine::Component> host = this;
    Core::Settings& settings = *Settings();
    Services& services = *_services;

    Create(services.appGroup, host, settings);
    // Dereferences the app group, which must exist by now.
    Create(services.dataCollection, host, settings, *services.appGroup);
    Create(services.remoteConfig, host, settings);
    Create(services.ads, host, settings);
    Create(services.nativeAds, host, settings);
    Create(services.audioAds, host, settings);
    // Must come after data collection: the accessor would otherwise give null without any error.
    Create(services.appTracking, host, settings, DataCollectionManager());
    Create(services.analytics, host, settings);
    Create(services.notification, host, settings);
    Create(services.backendService, host, settings);
    Create(services.socialGroup, host, settings);
    Create(services.ventrix, host, settings);
    Create(services.authentication, host, settings);
    // Dereferences the notification manager, to whose events the help desk subscribes in its
    // constructor.
    Create(services.helpDesk, host, settings, *services.notification);

    Create(services.abTest);
    services.abTest->Initialize();
    // The cohort is copied into the settings only after the controller has been initialized.
    settings.SDKConfigs.ABTestCohort = ABTest::ABTestController::CurrentCohort();
    Create(services.native, host);

    // Only the managers in this list are started and told of app events, so a new one must be
    // added here as well as created. The list also sets the order in which they hear of each
    // event, which is not the order of creation. The A/B test and native controllers are left out:
    // OnCreate's part is all they get from here.
    _allManagers = {services.appGroup.get(),     services.remoteConfig.get(),   services.analytics.get(),
                    services.notification.get(), services.backendService.get(), services.socialGroup.get(),
                    services.ventrix.get(),      services.authentication.get(), services.ads.get(),
                    services.nativeAds.get(),    services.audioAds.get(),       services.dataCollection.get(),
                    services.appTracking.get(),  services.helpDesk.get()};
}

// Called from OnCreate, so these three managers have the id before the first frame starts any of
// them.
void MarketingSDK::ShareUserId() const {
    // An id that no write has kept yet counts nothing by itself: what counts under it (the sign-up) waits for the disk.
    const std::string& userId = Utilities::UserUtils::UserId();
    _services->ads->SetUserId(userId);
    _services->appTracking->SetCustomerUserId(userId);
    _services->analytics->SetUserId(userId);
}

void MarketingSDK::CreatePanels() {
    // Either panel may be missing, so each is checked before use. The admin panel starts hidden,
    // while the info dialog stays as created and only receives the settings.
    _adminPanel = UI::CreateLastingView(Settings()->AdminPanelPrefab);
    if (_adminPanel) {
        _adminPanel->Object()->SetActive(false);
    }

    _infoDialogPanel = UI::CreateLastingView(Settings()->InfoDialogPanelPrefab);
    if (_infoDialogPanel) {
        _infoDialogPanel->Initialize(*Settings());
    }
}

void MarketingSDK::OnFirstFrame() {
    // There are no managers without settings, or when one of them could not be built.
    if (_instance != this || _allManagers.empty()) {
        return;
    }

    // Subscribed before the polling begins, so that even the first reading can start the managers
    // that wait for a network.
    OnNetworkReachabilityChanged.Subscribe(this, &MarketingSDK::OnNetworkReachabilityChangedHandler);
    StartRoutine(CheckNetworkReachability());

    // Handed over before StartManagers, so that remote config knows these properties when it
    // starts.
    _services->remoteConfig->SetUserProperties(_isFirstSession, FirstSession::FirstSessionTime(),
                                               FirstSession::LastExperimentID());
    StartManagers(ManagerInitializeTime::SDKInitialize);
}

void MarketingSDK::OnLateFrame() {
    // Needs no check of the instance: in a component that did not start, the list is empty and
    // nothing happens.
    ForEachManager(&ManagerBase::OnGUI);
}

void MarketingSDK::OnApplicationPause(bool isPaused) {
    // Outside listeners hear of the pause before the managers do, and so can still act ahead of
    // them.
    Engine::RunLogged([isPaused] { OnApplicationPrePause.Raise(isPaused); });
    ForEachManager([isPaused](ManagerBase& manager) { manager.OnApplicationPause(isPaused); });
}

void MarketingSDK::OnApplicationFocus(bool hasFocus) {
    Engine::RunLogged([hasFocus] { OnApplicationPreFocus.Raise(hasFocus); });
    ForEachManager([hasFocus](ManagerBase& manager) { manager.OnApplicationFocus(hasFocus); });
}

void MarketingSDK::OnDestroy() {
    // A second component that OnCreate turned away ends here too; without this check it would
    // close the cloud store that the running instance still uses.
    if (_instance != this) {
        return;
    }

    // The managers go first, while the cloud store is still open to them.
    ForEachManager(&ManagerBase::OnDestroy);
    CloudStore::Dispose();
    Utilities::UserUtils::ForgetRun();
}

Engine::Routine MarketingSDK::CheckNetworkReachability() {
    SDKLog::Info("Started checking internet connection.", "CheckNetworkReachability");
    // The loop has no end of its own. It reads before it waits, so the first reading comes without
    // the delay.
    while (true) {
        ChangeReachability(Engine::Reachability::Current());
        co_await Engine::Seconds(ReachabilityPollSeconds);
    }
}

void MarketingSDK::ChangeReachability(NetworkReachability current) {
    // The new value is stored before anybody is told, so IsConnectedToInternet already gives the
    // new answer inside the handlers. The same reading twice in a row stops at the check below.
    const NetworkReachability previous = std::exchange(_networkReachability, current);
    if (previous == current) {
        return;
    }

    SDKLog::Info(fmt::format("Changed network reachability from {} to {}", NameOf(previous), NameOf(current)),
                 "CheckNetworkReachability");
    // The managers hear first. The event that follows also reaches
    // OnNetworkReachabilityChangedHandler, so a manager that waits for the network is told of the
    // change before it is started by it.
    ForEachManager([&](ManagerBase& manager) { manager.OnNetworkReachabilityChanged(previous, current); });
    Engine::RunLogged([&] { OnNetworkReachabilityChanged.Raise(previous, current); });
}

void MarketingSDK::OnNetworkReachabilityChangedHandler(NetworkReachability /*previous*/, NetworkReachability current) {
    if (current != NetworkReachability::NotReachable) {
        // Lets go of the event before starting anything: a network that is lost and comes back
        // must not start the same managers a second time.
        OnNetworkReachabilityChanged.Unsubscribe(this, &MarketingSDK::OnNetworkReachabilityChangedHandler);
        StartManagers(ManagerInitializeTime::InternetConnected);
    }
}

// Runs at each end of a consent check. Every manager is told the result each time, but those that
// wait for consent are started only at the first end. They start whatever the answer was, and
// receive it as an argument.
void MarketingSDK::ConsentCheckFinished() {
    constexpr const char* Tag = "GDPRController_OnConsentCheckFinished";
    const bool dataSharable = _services->dataCollection->IsDataSharable();
    SDKLog::Info(fmt::format("GDPR consent check procedure completed with result {}.",
                             Engine::EnumName(_services->dataCollection->ConsentStatus())),
                 Tag);
    SDKLog::Info(fmt::format("After GDPR, data sharing status : {}.", ToString(dataSharable)), Tag);

    // The exchange gives the old value and sets the flag: the first call gets false, so isFirstEnd
    // is true, and later calls get true, so it is false.
    const bool isFirstEnd = !std::exchange(_initialConsentCheckDone, true);
    ForEachManager([&](ManagerBase& manager) {
        // Comes before the start, so a manager's own DataSharable is up to date when its
        // Initialize runs.
        manager.DataSharableChanged(dataSharable);
        if (isFirstEnd && manager.InitializeTime() == ManagerInitializeTime::ConsentResult) {
            StartRoutine(DelayedManagerInitialize(manager));
        }
    });
}

// Serves the first frame and the first network. Managers that wait for consent are started in
// ConsentCheckFinished instead, where each is told the result first.
void MarketingSDK::StartManagers(ManagerInitializeTime time) {
    ForEachManager([&](ManagerBase& manager) {
        if (manager.InitializeTime() == time) {
            StartRoutine(DelayedManagerInitialize(manager));
        }
    });
}

Engine::Routine MarketingSDK::DelayedManagerInitialize(Engine::Ref<ManagerBase> manager) {
    // Read before the wait, so a refusal during the delay is not in this value; ManagerBase has
    // ConsentAtStart for that case.
    const bool dataSharable = _services->dataCollection->IsDataSharable();
    const float delay = manager->InitializeDelay();
    // A delay of 2.5 waits two and a half real seconds, and OneFrame, which is -1, waits one
    // frame. NoDelay is 0 and fits neither branch, so the start follows at once, as it does for a
    // negative value that rounds to 0 frames.
    if (delay > 0.0F) {
        co_await Engine::RealSeconds(delay);
    } else if (const int frames = Engine::RoundToInt(-delay); frames > 0) {
        co_await Engine::Frames(frames);
    }

    SDKLog::Info("Started Marketing SDK initialization.", "DelayedManagerInitialize");
    manager->Initialize(dataSharable, _isFirstSession, FirstSession::FirstSessionDateTime());
    // Subscribed once for each manager, because each is started once; a second start would show
    // its messages twice. The handler is static and looks the panel up at the time of the message.
    manager->OnShowUserMessage.Subscribe(&MarketingSDK::ShowInfoDialogPanel);
}

void MarketingSDK::ForEachManager(const std::function<void(ManagerBase&)>& action) const {
    for (ManagerBase* manager : _allManagers) {
        // Each action has its own RunLogged call, so the managers are handled one by one and not
        // as a single block.
        Engine::RunLogged([&] { action(*manager); });
    }
}

} // namespace Tovarin::MarketingSDK::Core
