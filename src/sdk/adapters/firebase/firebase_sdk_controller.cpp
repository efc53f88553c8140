/*
 * Carries out the one start of Firebase and holds the callers that wait for it. Initialize queues
 * a caller, and the first one sets off the dependency check, whose answer goes through
 * DependenciesChecked to AnswerCallers. The state lies in the static _run, so Use has to come
 * before whatever reaches the client. The installation id and token are requested on success, but
 * callers do not wait for them.
 */
#include "sdk/adapters/firebase/firebase_sdk_controller.h"

#include "engine/core/log.h"
#include "sdk/adapters/common/sdk_access.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::FirebaseCore::FirebaseAdapter {
namespace {

namespace SDKLog = Core::SDKLog;
using Core::InitializeStatus;

/// The admin panel shows the value; the log never does.
void Announce(const std::string& title, const std::string& value, const char* tag) {
    SDKLog::Info(title + " : " + std::string(SDKLog::Masked), tag);
    Adapters::AddAdminLine(title, value);
}

} // namespace

FirebaseSDKController::Run FirebaseSDKController::_run;

void FirebaseSDKController::Use(std::shared_ptr<FirebaseClient> client) {
    // Assigning a fresh Run also drops the status, the waiting callers and the installation values
    // of the run before.
    _run = {.client = std::move(client)};
}

void FirebaseSDKController::Initialize(bool dataSharable, std::function<void()> completeCallback,
                                       std::function<void()> failedCallback) {
    // Queued before the status is looked at, so that every outcome is answered through
    // AnswerCallers.
    _run.waitingCallers.push_back({std::move(completeCallback), std::move(failedCallback)});

    if (_run.initializeStatus == InitializeStatus::None) {
        // Set before the check is requested, so that a second caller only joins the queue. After a
        // failure the status stays InitializeWorking, which keeps this branch from being entered
        // again.
        _run.initializeStatus = InitializeStatus::InitializeWorking;
        _run.dataSharable = dataSharable;
        SDKLog::Info("Firebase CheckAndFixDependenciesAsync method is being called.", __func__);
        Client().CheckAndFixDependenciesAsync(DependenciesChecked);
        return;
    }

    // After true, a later false turns collection off; after false, a later true changes nothing
    // here.
    if (!dataSharable) {
        DataSharableChanged(false);
    }
    if (IsInitialized() || _run.hasFailed) {
        AnswerCallers();
    }
}

void FirebaseSDKController::DataSharableChanged(bool dataSharable) {
    _run.dataSharable = dataSharable;
    if (IsInitialized()) {
        Client().Analytics().SetAnalyticsCollectionEnabled(dataSharable);
    }
}

void FirebaseSDKController::DependenciesChecked(FirebaseClient::DependencyStatus status) {
    if (status == FirebaseClient::DependencyStatus::Available) {
        // While the start was under way DataSharableChanged only stored the choice; it is applied
        // here, before a caller is told.
        Client().Analytics().SetAnalyticsCollectionEnabled(_run.dataSharable);
        InitializeFinished();
    } else {
        SDKLog::Error("Could not resolve all Firebase dependencies: " + Engine::EnumName(status), "Initialize");
        _run.hasFailed = true;
    }
    AnswerCallers();
}

void FirebaseSDKController::InitializeFinished() {
    SDKLog::Info("Firebase Initialize Finished", __func__);
    _run.initializeStatus = InitializeStatus::Initialized;

    Client().GetIdAsync([](const Task& task) {
        if (task.Succeeded()) {
            SetInstallationsId(task.result);
            Announce("Firebase Installations Id", task.result, "GetIdAsync");
        }
    });
    Client().GetTokenAsync(false, [](const Task& task) {
        if (task.Succeeded()) {
            SetInstallationsToken(task.result);
            // Unlike the id, the token is masked for the admin panel as well.
            Announce("Firebase Installations Token", std::string(SDKLog::Masked), "GetTokenAsync");
        }
    });
}

void FirebaseSDKController::AnswerCallers() {
    // The list is taken out first, so that a callback which calls Initialize adds to a new list
    // and not to the one being walked.
    for (const Caller& caller : std::exchange(_run.waitingCallers, {})) {
        if (const auto& callback = IsInitialized() ? caller.completeCallback : caller.failedCallback) {
            Engine::RunLogged(callback);
        }
    }
}

} // namespace Tovarin::MarketingSDK::FirebaseCore::FirebaseAdapter
