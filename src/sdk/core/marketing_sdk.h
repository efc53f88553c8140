#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/core/common_types.h"
#include "sdk/core/modules/module_info.h"

namespace Tovarin::MarketingSDK::Core {

// clang-format off
namespace Ads { class AdManager; }
namespace NativeAds { class NativeAdManager; }
namespace AudioAds { class AudioAdManager; }
namespace AppTracking { class AppTrackingManager; }
namespace Analytics { class AnalyticsManager; }
namespace RemoteConfig { class RemoteConfigManager; }
namespace Native { class NativeController; }
namespace DataCollection { class DataCollectionManager; }
namespace ABTest { class ABTestController; }
namespace Notification { class NotificationManager; }
namespace BackendService { class BackendServiceManager; }
namespace SocialGroup { class SocialGroupManager; }
namespace Ventrix { class VentrixManager; }
namespace HelpDesk { class HelpDeskManager; }
namespace Authentication { class AuthenticationsManager; }
namespace UI { class AdminPanel; class InfoDialogPanel; }
// clang-format on
class ManagerBase;
class Settings;
enum class ManagerInitializeTime;

/// The SDK's entry object, and the game's one way to it. It makes one manager for each kind of service, starts each
/// when its time has come, watches the network and relays the app's events.
///
/// Platform classes, remote-value classes and view templates must be registered before it wakes. The accessors are
/// empty while no entry object exists; to call a manager, include that manager's header.
class MarketingSDK : public Engine::Component {
public:
    static constexpr const char* Version = "5.0.8";
    static constexpr const char* SettingsFileName = "MarketingSettings";
    static constexpr const char* ProductionPackageInfo = "ProductionPackageInfo";

    /// Raised before the managers hear of the change.
    static inline Engine::Event<bool /*hasFocus*/> OnApplicationPreFocus;
    static inline Engine::Event<bool /*pause*/> OnApplicationPrePause;
    /// Whoever subscribes to a manager from here is called before the SDK's own handlers.
    static inline Engine::Event<> OnManagersCreated;
    /// Raised after the managers have been told.
    static inline Engine::Event<NetworkReachability /*previous*/, NetworkReachability /*current*/>
        OnNetworkReachabilityChanged;

    MarketingSDK();
    ~MarketingSDK() override;

    static Engine::Ref<MarketingSDK> Instance() { return _instance; }
    /// Read on first use; null while there is no settings file. A malformed one throws an error that names the key.
    static Core::Settings* Settings();
    /// Built on first use.
    static const ModulesByType& InstalledModules();
    /// Reads all of the SDK's configuration, so that a malformed file throws now, with its name and the key at fault.
    static void CheckConfiguration();
    /// Forgets what this process has read, learnt and registered, the settings, the modules they select, the platform
    /// classes, the remote values, the log's level and the phone's classes, as a new process starts. For tests, which
    /// run many launches in one process.
    static void ForgetProcess();

    static Engine::Ref<Core::Ads::AdManager> Ads();
    static Engine::Ref<Core::NativeAds::NativeAdManager> NativeAds();
    static Engine::Ref<Core::AudioAds::AudioAdManager> AudioAds();
    static Engine::Ref<Core::AppTracking::AppTrackingManager> AppTracking();
    static Engine::Ref<Core::Analytics::AnalyticsManager> Analytics();
    static Engine::Ref<Core::RemoteConfig::RemoteConfigManager> RemoteConfig();
    static Engine::Ref<Core::Native::NativeController> Native();
    static Engine::Ref<Core::DataCollection::DataCollectionManager> DataCollectionManager();
    static Engine::Ref<Core::ABTest::ABTestController> AbTestController();
    static Engine::Ref<Core::Notification::NotificationManager> NotificationManager();
    static Engine::Ref<Core::BackendService::BackendServiceManager> BackendServiceManager();
    static Engine::Ref<Core::SocialGroup::SocialGroupManager> SocialGroupManager();
    static Engine::Ref<Core::Ventrix::VentrixManager> Ventrix();
    static Engine::Ref<Core::HelpDesk::HelpDeskManager> HelpDesk();
    static Engine::Ref<Core::Authentication::AuthenticationsManager> Authentication();
    static Engine::Ref<UI::AdminPanel> AdminPanel();

    /// As of the last poll, which is made once in each second of game time.
    static bool IsConnectedToInternet();
    /// True throughout the first run after the installation.
    static bool IsFirstSession();

    /// Shows a toast, if there is a toast panel.
    static void ShowInfoDialogPanel(const std::string& message);

    int ExecutionOrder() const override { return -100; }

private:
    struct Services;

    template <class T>
    static Engine::Ref<T> Access(std::unique_ptr<T> Services::*service);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    void CreateManagers();
    void ShareUserId() const;
    void CreatePanels();

    Engine::Routine CheckNetworkReachability();
    void ChangeReachability(NetworkReachability current);
    void OnNetworkReachabilityChangedHandler(NetworkReachability previous, NetworkReachability current);
    void ConsentCheckFinished();
    void StartManagers(ManagerInitializeTime time);
    Engine::Routine DelayedManagerInitialize(Engine::Ref<ManagerBase> manager);

    /// One manager's failure is logged and does not keep the others from their turn.
    void ForEachManager(const std::function<void(ManagerBase&)>& action) const;

    static inline Engine::Ref<MarketingSDK> _instance;

    std::unique_ptr<Services> _services;
    /// In the order of every start and relay.
    std::vector<ManagerBase*> _allManagers;
    Engine::Ref<UI::InfoDialogPanel> _infoDialogPanel;
    Engine::Ref<UI::AdminPanel> _adminPanel;
    NetworkReachability _networkReachability = NetworkReachability::NotReachable;
    bool _isFirstSession = false;
    bool _initialConsentCheckDone = false;
};

} // namespace Tovarin::MarketingSDK::Core
