#pragma once

#include "sdk/core/platform_base.h"

#include <nlohmann/json_fwd.hpp>

#include <any>

namespace Tovarin::MarketingSDK::Core::BackendService {

/// Something that the back end offers for a limited time.
struct TimedOffer {
    std::string id;
    std::string name;
    bool status = false;
    std::string data;
    int remainingTime = 0;
};

struct EventData : TimedOffer {};
struct BundleData : TimedOffer {};

/// The contract of the maker's game back end.
class BackendServicePlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<BackendServicePlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    Engine::Event<> OnUserDataUpdated;
    Engine::Event<const std::string& /*serverUrl*/, bool /*isFirstSignIn*/, bool /*isFirstConnectionOnSession*/>
        OnConnected;

    /// The player's record as the back end last sent it.
    const std::any& UserDataObject() const { return _userDataObject; }

    virtual bool IsAdmin() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void ForceInitialize(const std::function<void(bool success)>& onComplete) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void ClearCacheFiles() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void OnNetworkReachabilityChanged(NetworkReachability previous, NetworkReachability current) = 0;

    virtual void SyncData(const std::string& reward, const std::string& consumeType, const std::string& source,
                          std::int64_t value, std::int64_t count, bool syncImmediately) = 0;
    virtual void SyncCachedData(bool forceUpdateUserData) = 0;

    virtual void SetUsername(const std::string& username, const Completion<std::any>& onComplete) = 0;
    virtual void GetUserDataRequestWithAllKeys(const Completion<std::any>& onComplete) = 0;
    virtual void GetUserDataRequestWithSpecificKeys(const Completion<std::any>& onComplete,
                                                    const StringList& dataKeys) = 0;
    virtual void GetEventData(const std::string& eventId, const Completion<EventData>& onComplete) = 0;
    virtual void GetBundleData(const std::string& bundleId, const Completion<BundleData>& onComplete) = 0;

    // These three answer with JSON text.
    virtual void SendQuery(const std::string& query, const AnyMap& variables, const Completion<std::string>& onComplete,
                           bool isCancelableWhenInBackground) = 0;
    virtual void SendMutation(const std::string& mutation, const AnyMap& variables,
                              const Completion<std::string>& onComplete, bool isCancelableWhenInBackground) = 0;
    virtual void SendAction(const std::string& actionQuery, const std::string& actionId,
                            const Completion<std::string>& onComplete, const AnyMap& extraParameters,
                            bool isCancelableWhenInBackground) = 0;

protected:
    /// Makes the game's user-data record from its JSON form, or throws.
    using UserDataType = std::function<std::any(const nlohmann::ordered_json&)>;

    void InitializeFinished() { InitializeFinishedOnce(); }
    void ConnectionFinished(const std::string& serverUrl, bool isFirstSignIn, bool isFirstConnectionOnSession) {
        OnConnected.Raise(serverUrl, isFirstSignIn, isFirstConnectionOnSession);
    }
    /// Takes the record out of a message of the form {"data":{"getUserData":...}}; any other message is ignored.
    void UserDataUpdated(const UserDataType& userDataType, std::string_view message);

private:
    std::any _userDataObject;
};

} // namespace Tovarin::MarketingSDK::Core::BackendService
