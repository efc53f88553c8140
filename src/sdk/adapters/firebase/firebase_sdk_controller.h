#pragma once

#include "sdk/adapters/firebase/firebase_client.h"
#include "sdk/core/core_controller_base.h"

namespace Tovarin::MarketingSDK::FirebaseCore::FirebaseAdapter {

/// Starts the Firebase library once for the three adapters that share it, and calls them back in the order in which
/// they asked. A start that has failed is not tried again in the same run.
class FirebaseSDKController : public Core::CoreControllerBase {
public:
    /// Begins a run with this library.
    static void Use(std::shared_ptr<FirebaseClient> client);
    static FirebaseClient& Client() { return *_run.client; }

    /// Exactly one of the callbacks is called; at once, when the outcome is known already. The first caller's consent
    /// decides whether analytics are collected, and any later caller can withdraw it.
    static void Initialize(bool dataSharable, std::function<void()> completeCallback = {},
                           std::function<void()> failedCallback = {});
    static bool IsInitialized() { return _run.initializeStatus == Core::InitializeStatus::Initialized; }
    /// Takes effect now, or when the library has started.
    static void DataSharableChanged(bool dataSharable);

    /// Empty until the library has answered.
    static const std::string& InstallationsId() { return _run.installationsId; }
    static void SetInstallationsId(std::string id) { _run.installationsId = std::move(id); }
    static const std::string& InstallationsToken() { return _run.installationsToken; }
    static void SetInstallationsToken(std::string token) { _run.installationsToken = std::move(token); }

    static void OnSDKConfigClear() {}

private:
    struct Caller {
        std::function<void()> completeCallback;
        std::function<void()> failedCallback;
    };

    struct Run {
        std::shared_ptr<FirebaseClient> client;
        Core::InitializeStatus initializeStatus = Core::InitializeStatus::None;
        bool hasFailed = false;
        bool dataSharable = false;
        std::vector<Caller> waitingCallers;
        std::string installationsId;
        std::string installationsToken;
    };

    static void DependenciesChecked(FirebaseClient::DependencyStatus status);
    static void InitializeFinished();
    static void AnswerCallers();

    static Run _run;
};

} // namespace Tovarin::MarketingSDK::FirebaseCore::FirebaseAdapter
