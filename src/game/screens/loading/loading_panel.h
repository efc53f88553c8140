#pragma once

#include "game/screens/loading/hopping_cards_panel.h"

namespace Jestrum::UI {

/// The first screen. It holds the game for at least `loadingDuration`, and until the SDK has fetched its remote values
/// and finished its consent check. It does not wait for a fetch without a network, nor for an SDK that is off.
class LoadingPanel : public HoppingCardsPanel {
public:
    /// Also the time between two looks at the fetch.
    float loadingDuration = 3.0F;

    Engine::Event<> OnLoadingFinished;

    LoadingPanel() : HoppingCardsPanel(3.0F, 3.0F) {}

    void RemoteConfig_OnRemoteFetched(bool /*isInLoading*/, float /*fetchTime*/) { _isRemoteFetched = true; }
    void DataCollectionManager_OnConsentCheckFinished();

private:
    void OnShowPanel() override;
    void OnHidePanel() override;

    void ListenToSdk();
    Engine::Routine WaitLoadingDuration();
    void LoadingCompleted();
    void Finish();

    bool _isRemoteFetched = false;
    bool _isConsentFinished = false;
    /// Only the consent check is still missing.
    bool _extended = false;
    Engine::RoutineHandle _wait;
};

} // namespace Jestrum::UI
