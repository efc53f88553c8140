#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::RemoteConfig {

/// The player's place in one A/B test of the remote-config service.
struct UserABConfigData {
    std::string remoteConfigSource;
    bool isForNewUser = false;
    std::int64_t testId = 0;
    std::string testName;
    std::string testVariant;
    std::string abConfigVersion;
    bool isAbExclusive = false;
};

/// The contract of a remote-config service. A platform writes fetched values into the remote fields only while loading
/// has not completed, and calls RemoteFetched after every fetch, failed or not: the game's loading screen waits for it.
class RemoteConfigPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<RemoteConfigPlatformBase>;

    static constexpr char ArraySeparatorChar = '_';

    /// `fetchTime` is in real seconds since the platform was constructed.
    Engine::Event<bool /*isInLoading*/, float /*fetchTime*/> OnRemoteFetched;
    Engine::Event<> OnUserABDataUpdated;

    RemoteConfigPlatformBase(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    bool IsRemoteFetched() const { return _isRemoteFetched; }
    bool IsLoadingCompleted() const { return _isLoadingCompleted; }
    void SetLoadingCompleted() { _isLoadingCompleted = true; }
    const std::vector<UserABConfigData>& UserAbConfigDataList() const { return _userAbConfigDataList; }

    virtual std::string PlatformID() const = 0;
    virtual void SetUserProperties(bool /*isFirstSession*/, std::int64_t /*firstSessionTime*/,
                                   const std::string& /*lastExperimentID*/) {}
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void OnNetworkReachabilityChanged(NetworkReachability previous, NetworkReachability current) = 0;
    virtual void OnDestroy() {}

    /// The fields' present values as a service takes defaults: a boolean as 1 or 0, a float and an array as text, and
    /// an enumerator as its number. Of two fields with one name the first counts, and the second is logged.
    static AnyMap GetDefaultValuesDictionary(const std::vector<Engine::Field>& fields);
    /// The elements joined by "_", booleans as "1" and "0". Empty for a field that is no array.
    static std::string GetArrayDefaultData(const Engine::Field& field);
    /// The reverse, into the field. When an element does not parse, or the field is no array, it keeps its value and
    /// the answer is false.
    static bool ParseArrayData(const Engine::Field& field, std::string_view text);

protected:
    const std::vector<Engine::Field>& PublicStaticFieldInfos() const { return _fields; }

    void RemoteFetched();
    void UserABDataUpdated() { OnUserABDataUpdated.Raise(); }

    std::vector<UserABConfigData> _userAbConfigDataList;

private:
    std::vector<Engine::Field> _fields;
    double _appOpenTime;
    bool _isRemoteFetched = false;
    bool _isLoadingCompleted = false;
};

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
