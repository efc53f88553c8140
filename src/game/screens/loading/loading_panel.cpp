/*
 * Keeps the loading screen up until a timed wait and the consent check are both over, then raises
 * `OnLoadingFinished`. The routine covers the time and the remote fetch; the event handlers only
 * record what has arrived. Whichever of the routine and the consent check ends last calls
 * `Finish`.
 */
#include "game/screens/loading/loading_panel.h"

#include "engine/platform/reachability.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_manager.h"

namespace Jestrum::UI {

void LoadingPanel::DataCollectionManager_OnConsentCheckFinished() {
    _isConsentFinished = true;
    // During the timed wait the flag alone is enough, as `LoadingCompleted` reads it at the end.
    if (_extended) {
        StopAllRoutines();
        Finish();
    }
}

void LoadingPanel::OnShowPanel() {
    HoppingCardsPanel::OnShowPanel();
    ListenToSdk();
    _wait = StartRoutine(WaitLoadingDuration());
}

void LoadingPanel::OnHidePanel() {
    HoppingCardsPanel::OnHidePanel();
    _wait.Stop();

    if (const auto remoteConfig = Sdk::MarketingSDK::RemoteConfig()) {
        remoteConfig->OnRemoteFetched.UnsubscribeAll(this);
    }
    if (const auto consent = Sdk::MarketingSDK::DataCollectionManager()) {
        consent->OnConsentCheckFinished.UnsubscribeAll(this);
    }
}

void LoadingPanel::ListenToSdk() {
    const auto remoteConfig = Sdk::MarketingSDK::RemoteConfig();
    // Starts from the present state, so that a fetch completed before this showing counts too.
    _isRemoteFetched = !remoteConfig || remoteConfig->IsRemoteFetched();
    if (remoteConfig) {
        remoteConfig->OnRemoteFetched.Subscribe(this, &LoadingPanel::RemoteConfig_OnRemoteFetched);
    }

    const auto consent = Sdk::MarketingSDK::DataCollectionManager();
    _isConsentFinished = !consent || consent->IsConsentCheckFinished();
    if (consent) {
        consent->OnConsentCheckFinished.Subscribe(this, &LoadingPanel::DataCollectionManager_OnConsentCheckFinished);
    }
}

Engine::Routine LoadingPanel::WaitLoadingDuration() {
    _extended = false;
    do {
        // The fetch is looked at only between full waits: with 3 seconds, one that arrives at 4
        // ends the loop at 6. A lost network also ends it at the next look.
        co_await Engine::Seconds(loadingDuration);
    } while (!_isRemoteFetched && Engine::Reachability::IsReachable());

    LoadingCompleted();
}

void LoadingPanel::LoadingCompleted() {
    _extended = true;
    if (_isConsentFinished) {
        Finish();
    }
}

void LoadingPanel::Finish() {
    // Cleared before the event goes out, so that a further consent event cannot raise it again.
    _extended = false;
    OnLoadingFinished.Raise();
}

} // namespace Jestrum::UI
