/*
 * Drives the two result screens of a level played for cards. An event delivers the card ids before
 * the screen shows; showing displays the coins, fills the fan and starts the cards' entrance.
 * Collecting ends the gameplay, while the rewarded variant can instead run an ad and hand its
 * outcome to the callback that came with the offer.
 */
#include "game/screens/results/mini_game_end_ui.h"

#include "engine/core/while_alive.h"
#include "engine/ui/text.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/sound_manager.h"
#include "game/screens/switching.h"

namespace Jestrum::UI {

void MiniGameEndUI::OnCreate() {
    collectButton->OnClick.Subscribe(this, &MiniGameEndUI::OnCollectClicked);
    UIEventSystem::OnPrepareNewCardsUI.Subscribe(this, &MiniGameEndUI::PrepareNewCardsUI);
}

void MiniGameEndUI::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Paid with the cards, by `GiveEarnedCards`.
    MoneyController::Instance()->ShowPaid(RemoteConfigs::MoneyAmountPerLevel);
    FillFan();
    StartRoutine(AppearCards());
}

void MiniGameEndUI::OnHidePanel() {
    UIPanel::OnHidePanel();
    StopAllRoutines();
    SwitchCardsOff();
}

void MiniGameEndUI::OnCollectClicked() {
    if (TakeAnswer()) {
        // The cards count as shown once the player collects them, not when the fan appears.
        MarkEarnedCardsShown(ids);
        SwitchCardsOff();
        SoundManager::Instance()->PlayCollectButton();
        GameManager()->FullyFinishGameplay(false);
    }
}

void MiniGameEndWithRewarded::PrepareNewCardsWithRewarded(const std::vector<int>& newIds,
                                                          const std::function<void(bool)>& callBack,
                                                          const std::string& buttonText, const std::string& origin,
                                                          const std::string& panelName) {
    ids = newIds;
    _offer = {callBack, origin, panelName};
    rewardedButtonText->SetText(buttonText);
    collectButton->SetInteractable(false);
}

// The base OnCreate is not called: it would subscribe OnCollectClicked a second time and also
// listen for cards that come without an offer.
void MiniGameEndWithRewarded::OnCreate() {
    collectButton->OnClick.Subscribe(this, &MiniGameEndWithRewarded::OnCollectClicked);
    rewardedButton->OnClick.Subscribe(this, &MiniGameEndWithRewarded::OnClickRewarded);
    UIEventSystem::OnPrepareNewCardRewarded.Subscribe(this, &MiniGameEndWithRewarded::PrepareNewCardsWithRewarded);
}

void MiniGameEndWithRewarded::OnShowPanel() {
    MiniGameEndUI::OnShowPanel();
    // This follows the base call and holds the button back until collectDelay has passed, so the
    // offer is seen first.
    collectButton->Object()->SetActive(false);
    collectButton->SetInteractable(false);
    _collectRoutine = StartRoutine(OfferButtonAfter(collectDelay, collectButton));
}

void MiniGameEndWithRewarded::OnClickRewarded() {
    if (TakeAnswer()) {
        // Keeps the collect button from turning up once the player has chosen the ad.
        _collectRoutine.Stop();
        AdManager::Instance()->RequestReward(
            _offer.origin, _offer.panelName,
            Engine::WhileAlive(this, [this](bool wasWatched) { RewardedFinished(wasWatched); }));
    }
}

void MiniGameEndWithRewarded::RewardedFinished(bool wasWatched) {
    // Hidden before the answer, because the callback may make the next offer at once, and a later
    // hide would close the panel on it.
    HidePanel();
    _offer.Answer(wasWatched);
}

} // namespace Jestrum::UI
