#pragma once

#include "sdk/adapters/firebase/firebase_client.h"
#include "sdk/core/remote_config/remote_config_platform_base.h"

namespace Tovarin::MarketingSDK::Core::UI {
class LineItemAdminPanelItem;
}

namespace Tovarin::MarketingSDK::RemoteConfig::FirebaseAdapter {

/// The remote values that hold A/B test records: each is empty, or an ABTestConfig as JSON.
struct ABRemoteConfigs {
    static constexpr int Count = 10;

    static inline std::string ABTestConfig1;
    static inline std::string ABTestConfig2;
    static inline std::string ABTestConfig3;
    static inline std::string ABTestConfig4;
    static inline std::string ABTestConfig5;
    static inline std::string ABTestConfig6;
    static inline std::string ABTestConfig7;
    static inline std::string ABTestConfig8;
    static inline std::string ABTestConfig9;
    static inline std::string ABTestConfig10;
};
BOOST_DESCRIBE_STRUCT(ABRemoteConfigs, (),
                      (ABTestConfig1, ABTestConfig2, ABTestConfig3, ABTestConfig4, ABTestConfig5, ABTestConfig6,
                       ABTestConfig7, ABTestConfig8, ABTestConfig9, ABTestConfig10))

/// The player's place in one A/B test.
struct ABTestConfig {
    bool IsForNewUser = false;
    std::int64_t TestId = 0;
    std::string TestName;
    std::string TestVariant;
};

/// Remote values from Firebase. It applies the values of an earlier run at once and fetches new ones; those that arrive
/// after loading has completed wait for the next run. Whatever goes wrong, the fetch is reported exactly once.
class FirebaseRemoteConfigPlatform : public Core::RemoteConfig::RemoteConfigPlatformBase {
public:
    using RemoteConfigPlatformBase::RemoteConfigPlatformBase;

    std::string PlatformID() const override { return "Firebase"; }
    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override;
    void OnNetworkReachabilityChanged(Core::NetworkReachability, Core::NetworkReachability) override {}

    /// Applies the active values, unless loading has completed.
    void DisplayData();

private:
    void FirebaseSDKPostInitialize();
    void DefaultsRegistered();
    void FetchDataAsync();
    void FetchComplete(const FirebaseCore::Task& fetch);
    void LogFetchOutcome(const FirebaseCore::Task& fetch) const;
    void Activate();
    void ActivationComplete(const FirebaseCore::Task& activation);

    void SetValues();
    void UpdateABRecords();

    FirebaseCore::RemoteConfigClient* _firebaseRemoteConfig = nullptr;
    std::vector<Engine::Ref<Core::UI::LineItemAdminPanelItem>> _adminLines;
};

} // namespace Tovarin::MarketingSDK::RemoteConfig::FirebaseAdapter
