/*
 * Turns the manager's count of picks left into the label's text and puts up the replay offer when
 * asked to. The label is shown and hidden through a UI-wide event that is listened to from
 * creation on. The manager's count and the offer's event are listened to just between
 * OnPrepareMiniGame and OnFinishGame.
 */
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"

#include "engine/assets/localization.h"
#include "engine/ui/text.h"
#include "game/core/events/ui_event_system.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"

namespace Jestrum::CardScratchGame {

void CardScratchMinigameUI::OnCreate() {
    UIEventSystem::OnSetActiveAmountText.Subscribe(this, &CardScratchMinigameUI::SetActiveAmountText);
}

void CardScratchMinigameUI::OnPrepareMiniGame(BaseMiniGameplayController& miniGame) {
    _cardScratchManager = dynamic_cast<CardScratchManager&>(miniGame);
    _cardScratchManager->OnTextChanged.Subscribe(this, &CardScratchMinigameUI::ChangeAmountLeftText);

    // The manager announced its count before anyone listened, and the label may still show the last level's text.
    ChangeAmountLeftText(_cardScratchManager->totalCardsAllowedToScratch);
    // Dismissing the scratch tutorial raises false on this same event, so a label hidden that way
    // comes back here.
    UIEventSystem::RaiseOnSetActiveAmountText(true);

    CardScratchEvents::OnShowRewardedPanel.Subscribe(this, &CardScratchMinigameUI::ShowRewardedPanel);
    rewardedUI->Hide();
}

// Takes back what OnPrepareMiniGame subscribed; the subscription from OnCreate stays for the next
// level.
void CardScratchMinigameUI::OnFinishGame(BaseMiniGameplayController& /*miniGame*/) {
    _cardScratchManager->OnTextChanged.UnsubscribeAll(this);
    CardScratchEvents::OnShowRewardedPanel.UnsubscribeAll(this);
}

void CardScratchMinigameUI::SetActiveAmountText(bool isActive) {
    scratchAmountLeftText->Object()->SetActive(isActive);
}

void CardScratchMinigameUI::ChangeAmountLeftText(int picksLeft) {
    if (picksLeft == 0) {
        scratchAmountLeftText->SetText(Engine::Localization::Translate("Scratch/Scratch"));
    } else if (picksLeft > 0) {
        // With 3 picks left the plural term is formatted with 3, and with 1 left the singular term
        // is used.
        const std::string_view term = picksLeft == 1 ? "Scratch/SelectOne" : "Scratch/SelectMany";
        scratchAmountLeftText->SetText(Engine::Localization::Format(term, picksLeft));
    }
}

} // namespace Jestrum::CardScratchGame
