/*
 * Shows an offer that can be accepted at once but declined only after `noThanksDelay`, then raises
 * the matching event given at construction.
 */
#include "game/minigames/replay_offer/replay_offer_ui.h"

#include "engine/ui/selectable.h"

namespace Jestrum {

void ReplayOfferUI::OnCreate() {
    rewardedButton->OnClick.Subscribe(this, &ReplayOfferUI::OnRewardedClicked);
    noThanksButton->OnClick.Subscribe(this, &ReplayOfferUI::OnNoThanksClicked);
    rewardedButton->SetInteractable(false);
    noThanksButton->SetInteractable(false);
}

void ReplayOfferUI::Show() {
    Object()->SetActive(true);
    rewardedButton->SetInteractable(true);
    // Undoes what an earlier showing left visible, so the wait applies each time.
    noThanksButton->Object()->SetActive(false);
    noThanksButton->SetInteractable(false);

    // Hiding the offer ends the wait.
    StartRoutine(ShowNoThanksDelayed());
}

Engine::Routine ReplayOfferUI::ShowNoThanksDelayed() {
    co_await Engine::Seconds(noThanksDelay);
    noThanksButton->Object()->SetActive(true);
    noThanksButton->SetInteractable(true);
}

void ReplayOfferUI::OnRewardedClicked() {
    // Closing comes first, so a listener that calls `Show` straight away is not undone by `Hide`.
    Hide();
    _accepted.Raise();
}

void ReplayOfferUI::OnNoThanksClicked() {
    Hide();
    _declined.Raise();
}

} // namespace Jestrum
