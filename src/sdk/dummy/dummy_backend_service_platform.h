/*
 * Lets the rest of the SDK run without a server: it reports readiness at once, drops data to sync,
 * and hands the completion of each data request to Core::Refuse. Arguments are not examined, so a
 * well-formed request and an empty one end the same way. No field is kept, so a refused request
 * leaves nothing behind.
 */
#pragma once

#include "sdk/core/backend_service/backend_service_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::BackendService {

/// Is ready at once, has nothing to sync, and refuses every request.
class DummyBackendServicePlatform : public Core::BackendService::BackendServicePlatformBase {
public:
    using BackendServicePlatformBase::BackendServicePlatformBase;

    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}
    bool IsAdmin() const override { return false; }
    void OnDestroy() override {}
    void OnApplicationFocus(bool) override {}
    void OnNetworkReachabilityChanged(Core::NetworkReachability, Core::NetworkReachability) override {}
    void ClearCacheFiles() override {}
    // Has no completion to call, so the caller gets no sign that the data was dropped.
    void SyncData(const std::string&, const std::string&, const std::string&, std::int64_t, std::int64_t,
                  bool) override {}
    void SyncCachedData(bool) override {}

    // The callback may be empty, and calling an empty std::function throws, hence the test.
    void ForceInitialize(const std::function<void(bool)>& onComplete) override {
        if (onComplete) {
            onComplete(false);
        }
        // Comes after the callback, so the caller hears false before readiness is reported. The
        // report is made even though the answer was false, and it is made again on each call, also
        // after Initialize.
        InitializeFinished();
    }

    void SetUsername(const std::string&, const Core::Completion<std::any>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void GetUserDataRequestWithAllKeys(const Core::Completion<std::any>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void GetUserDataRequestWithSpecificKeys(const Core::Completion<std::any>& onComplete,
                                            const Core::StringList&) override {
        Core::Refuse(onComplete);
    }
    void GetEventData(const std::string&,
                      const Core::Completion<Core::BackendService::EventData>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void GetBundleData(const std::string&,
                       const Core::Completion<Core::BackendService::BundleData>& onComplete) override {
        Core::Refuse(onComplete);
    }
    // The query text and its variables are dropped unread; only the completion is used.
    void SendQuery(const std::string&, const Core::AnyMap&, const Core::Completion<std::string>& onComplete,
                   bool) override {
        Core::Refuse(onComplete);
    }
    void SendMutation(const std::string&, const Core::AnyMap&, const Core::Completion<std::string>& onComplete,
                      bool) override {
        Core::Refuse(onComplete);
    }
    void SendAction(const std::string&, const std::string&, const Core::Completion<std::string>& onComplete,
                    const Core::AnyMap&, bool) override {
        Core::Refuse(onComplete);
    }
};

} // namespace Tovarin::MarketingSDK::Dummy::BackendService
