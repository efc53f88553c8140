/*
 * Starts the Facebook service once for the whole program and passes analytics events on to it. The
 * controller keeps the service, the state of the start and the waiting callers as static state, so
 * Use has to hand over a service before FB() is read. A platform's start runs through the
 * controller, whose callback leads back to the platform's own InitCallback, where the tracking
 * switches are set. A later change of consent goes straight to the service when it is up, and
 * otherwise into the answer that the controller holds for the end of the start.
 */
#include "sdk/adapters/facebook/facebook_analytics_platform.h"

#include "engine/core/log.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Production::FacebookCoreModule {

namespace SDKLog = Core::SDKLog;
using Core::InitializeStatus;

// Callers still waiting for the former service are dropped without a call, and the status goes
// back to None so that the next Initialize starts the new one.
void FacebookSDKController::Use(std::shared_ptr<FacebookSdk> sdk) {
    _sdk = std::move(sdk);
    _initializeStatus = InitializeStatus::None;
    _onInitializeFinished.clear();
}

void FacebookSDKController::Initialize(bool dataSharable, std::function<void()> completeCallback) {
    // With the service up, the callback runs inside this call, and the new dataSharable is not
    // applied here.
    if (IsInitialized()) {
        if (completeCallback) {
            completeCallback();
        }
        return;
    }

    // Queued before the status is looked at, so that a caller who comes during a start is kept as
    // well.
    if (completeCallback) {
        _onInitializeFinished.push_back(std::move(completeCallback));
    }
    // Marks the start as under way and reads the former status in one step. A first caller finds
    // None and goes on; a second finds InitializeWorking and leaves, with its callback waiting in
    // the list.
    if (std::exchange(_initializeStatus, InitializeStatus::InitializeWorking) != InitializeStatus::None) {
        return;
    }

    SDKLog::Info("Facebook Core, sdk is initializing", __func__);
    _dataSharable = dataSharable;
    if (!HasKeys()) {
        return;
    }

    // Use may have handed over a service that already runs; the same ending then follows at once,
    // without an Init.
    if (FB().IsInitialized()) {
        SDKLog::Info("Facebook Core, SDK already initialized.", __func__);
        InitCallback();
    } else {
        SDKLog::Info("Facebook Core, starting SDK initialize.", __func__);
        FB().Init(InitCallback);
    }
}

void FacebookSDKController::DataSharableChanged(bool dataSharable) {
    // Kept even while the service is down, because InitCallback hands the stored answer back to
    // this method when the start ends.
    _dataSharable = dataSharable;
    if (FB().IsInitialized()) {
        FB().SetAutoLogAppEventsEnabled(dataSharable);
        FB().SetAdvertiserIDCollectionEnabled(dataSharable);
    }
}

bool FacebookSDKController::HasKeys() {
    const Core::SDKConfigs& keys = Core::MarketingSDK::Settings()->SDKConfigs;
    if (keys.FacebookAppId.empty()) {
        SDKLog::Warning("Facebook Core, Facebook app id not set canceling initialization.", "Initialize");
        return false;
    }
    if (keys.FacebookClientToken.empty()) {
        SDKLog::Warning("Facebook Core, Facebook Client Token not set canceling initialization.", "Initialize");
        return false;
    }
    return true;
}

void FacebookSDKController::InitCallback() {
    // Taken out first, so that a failed start leaves no old callers behind and a caller that asks
    // again cannot change the list during the loop.
    const std::vector<std::function<void()>> callers = std::exchange(_onInitializeFinished, {});
    if (!FB().IsInitialized()) {
        SDKLog::Error("Facebook Core, failed to initialize SDK.", __func__);
        // Back to None, or the next Initialize would take this start for one still under way.
        _initializeStatus = InitializeStatus::None;
        return;
    }

    // Comes before ActivateApp, so that the activation is already reported under the latest
    // answer.
    DataSharableChanged(_dataSharable);
    FB().ActivateApp();
    SDKLog::Info("Facebook Core, SDK initialized.", __func__);

    // Set before the callers run, so that they see IsInitialized() as true.
    _initializeStatus = InitializeStatus::Initialized;
    for (const std::function<void()>& caller : callers) {
        Engine::RunLogged(caller);
    }
}

} // namespace Tovarin::MarketingSDK::Production::FacebookCoreModule

namespace Tovarin::MarketingSDK::Production::Analytics::FacebookModule {
namespace {

namespace SDKLog = Core::SDKLog;
using FacebookCoreModule::FacebookSDKController;

FacebookCoreModule::FacebookSdk& FB() {
    return FacebookSDKController::FB();
}

} // namespace

void FacebookAnalyticsPlatform::Initialize(bool dataSharable) {
    _dataSharable = dataSharable;
    if (_settings.SDKConfigs.FacebookAppId.empty()) {
        SDKLog::Warning("Facebook, Facebook app id not set canceling initialization.", __func__);
        return;
    }

    // Asks the service itself, not the controller's status, so a service that is already up needs
    // no second start.
    if (FB().IsInitialized()) {
        SDKLog::Info("Facebook, SDK already initialized.", __func__);
        InitCallback();
        return;
    }

    SDKLog::Info("Facebook, starting SDK initialize.", __func__);
    // The controller's static list holds this callback until the start ends, so the platform has
    // to live that long.
    FacebookSDKController::Initialize(dataSharable, [this] { InitCallback(); });
}

void FacebookAnalyticsPlatform::DataSharableChanged(bool dataSharable) {
    _dataSharable = dataSharable;
    if (FB().IsInitialized()) {
        ApplyTrackingSwitches();
    } else {
        // A start that is under way must not end with the answer that it began with.
        FacebookSDKController::DataSharableChanged(dataSharable);
    }
}

void FacebookAnalyticsPlatform::OnApplicationPause(bool pause) {
    // A pause of false is a resume. Before the service is up nothing is reported, since the end of
    // the start activates the app.
    if (!pause && FB().IsInitialized()) {
        SDKLog::Info("Facebook, SDK already initialized, calling Activate App.", __func__);
        FB().ActivateApp();
    }
}

void FacebookAnalyticsPlatform::LogGenericEvent(Text key) {
    FB().LogAppEvent(key, std::nullopt, {});
    SDKLog::Info("Facebook, log event with key '" + key + "' sent.", __func__);
}

void FacebookAnalyticsPlatform::LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) {
    // The value alone does not send the event: if HasParameters refuses, neither key nor value
    // reaches the service.
    if (HasParameters(parameters, "Facebook", __func__)) {
        FB().LogAppEvent(key, value, WithoutRepeats(parameters));
        SDKLog::Info(fmt::format("Facebook, parametered log event with key '{}' : value '{}' sent.", key, value),
                     __func__);
    }
}

void FacebookAnalyticsPlatform::LogGenericEventWithParams(Text key, const Core::Parameters& parameters) {
    if (HasParameters(parameters, "Facebook", __func__)) {
        FB().LogAppEvent(key, std::nullopt, WithoutRepeats(parameters));
        SDKLog::Info("Facebook, parametered log event with key '" + key + "' sent.", __func__);
    }
}

void FacebookAnalyticsPlatform::InitCallback() {
    if (!FB().IsInitialized()) {
        SDKLog::Error("Facebook, failed to initialize SDK.", __func__);
        return;
    }

    ApplyTrackingSwitches();
    FB().ActivateApp();
    SDKLog::Info("Facebook, SDK initialized.", __func__);
    // Every Initialize with the service up comes through here, so the finish may be reached more
    // than once.
    InitializeFinishedOnce();
}

// Sets three switches where the controller sets two; advertiser tracking is told to the service
// only from here.
void FacebookAnalyticsPlatform::ApplyTrackingSwitches() const {
    FB().SetAutoLogAppEventsEnabled(_dataSharable);
    FB().SetAdvertiserIDCollectionEnabled(_dataSharable);
    FB().SetAdvertiserTrackingEnabled(_dataSharable);
}

} // namespace Tovarin::MarketingSDK::Production::Analytics::FacebookModule
