#pragma once

#include "engine/platform/json.h"
#include "sdk/core/backend_service/backend_service_platform_base.h"
#include "sdk/core/manager_base.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::BackendService {

/// The way to the maker's game back end.
class BackendServiceManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.BackendService.DummyBackendServicePlatform";

    /// Raised at most once for each start or forced start.
    Engine::Event<> OnInitialized;
    Engine::Event<> OnUserDataUpdated;
    Engine::Event<const std::string& /*serverUrl*/, bool /*isFirstSignIn*/, bool /*isFirstConnectionOnSession*/>
        OnConnected;

    BackendServiceManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    void OnDestroy() override { _platform->OnDestroy(); }
    void OnApplicationFocus(bool hasFocus) override { _platform->OnApplicationFocus(hasFocus); }
    void OnNetworkReachabilityChanged(NetworkReachability previous, NetworkReachability current) override {
        _platform->OnNetworkReachabilityChanged(previous, current);
    }

    void ForceInitialize(const std::function<void(bool success)>& onComplete);

    bool IsInitialized() const { return _platform->IsInitialized(); }
    bool IsAdmin() const { return _platform->IsAdmin(); }
    const std::any& UserDataObject() const { return _platform->UserDataObject(); }

    void ClearCacheFiles() { _platform->ClearCacheFiles(); }
    void SyncData(const std::string& reward, const std::string& consumeType, const std::string& source,
                  std::int64_t value, std::int64_t count, bool syncImmediately) {
        _platform->SyncData(reward, consumeType, source, value, count, syncImmediately);
    }
    void SyncCachedData(bool forceUpdateUserData) { _platform->SyncCachedData(forceUpdateUserData); }

    void SetUsername(const std::string& username, const Completion<std::any>& onComplete) {
        _platform->SetUsername(username, onComplete);
    }
    void GetUserDataRequestWithAllKeys(const Completion<std::any>& onComplete) {
        _platform->GetUserDataRequestWithAllKeys(onComplete);
    }
    void GetUserDataRequestWithSpecificKeys(const Completion<std::any>& onComplete, const StringList& dataKeys) {
        _platform->GetUserDataRequestWithSpecificKeys(onComplete, dataKeys);
    }
    void GetEventData(const std::string& eventId, const Completion<EventData>& onComplete) {
        _platform->GetEventData(eventId, onComplete);
    }
    void GetBundleData(const std::string& bundleId, const Completion<BundleData>& onComplete) {
        _platform->GetBundleData(bundleId, onComplete);
    }

    // The answer is read as a T; one that does not fit is logged and counts as a failure.

    template <class T>
    void SendQuery(const std::string& query, Completion<T> onComplete, const AnyMap& variables = {},
                   bool isCancelableWhenInBackground = false) {
        _platform->SendQuery(query, variables, Reading(std::move(onComplete)), isCancelableWhenInBackground);
    }

    template <class T>
    void SendMutation(const std::string& mutation, Completion<T> onComplete, const AnyMap& variables = {},
                      bool isCancelableWhenInBackground = false) {
        _platform->SendMutation(mutation, variables, Reading(std::move(onComplete)), isCancelableWhenInBackground);
    }

    template <class T>
    void SendAction(const std::string& actionQuery, const std::string& actionId, Completion<T> onComplete,
                    const AnyMap& extraParameters = {}, bool isCancelableWhenInBackground = false) {
        _platform->SendAction(actionQuery, actionId, Reading(std::move(onComplete)), extraParameters,
                              isCancelableWhenInBackground);
    }

private:
    template <class T>
    static std::optional<T> Read(const std::string& text) {
        try {
            const Engine::Json json = Engine::ParseJson(text, "answer");
            return Engine::JsonReader(json, "answer", Engine::UnknownKeys::Ignore).As<T>();
        } catch (const Engine::JsonError& error) {
            SDKLog::Error(error.what(), "BackendServiceManager");
            return std::nullopt;
        }
    }

    template <class T>
    static Completion<std::string> Reading(Completion<T> onComplete) {
        return [onComplete = std::move(onComplete)](bool success, const std::string& text) {
            const std::optional<T> answer = success ? Read<T>(text) : std::nullopt;
            if (onComplete) {
                onComplete(answer.has_value(), answer.value_or(T{}));
            }
        };
    }

    void InitializeFinished();

    std::unique_ptr<BackendServicePlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::BackendService
