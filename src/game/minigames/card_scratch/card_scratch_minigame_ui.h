#pragma once

#include "game/core/flow/base_mini_game_ui.h"
#include "game/minigames/card_scratch/card_scratch_events.h"
#include "game/minigames/replay_offer/replay_offer_ui.h"

namespace Engine {
class Text;
}

namespace Jestrum::CardScratchGame {

class CardScratchManager;

/// The offer of three more scratch cards.
class CardScratchRewardedUI : public ReplayOfferUI {
public:
    CardScratchRewardedUI()
        : ReplayOfferUI(CardScratchEvents::OnRewardedPressed, CardScratchEvents::OnNoThanksPressed) {}
};

/// The scratch game's screen: a label that says what to do next, and the replay offer.
class CardScratchMinigameUI : public BaseMiniGameUI {
public:
    Engine::Ref<Engine::Text> scratchAmountLeftText;
    Engine::Ref<CardScratchRewardedUI> rewardedUI;

    /// A negative count leaves the label as it is.
    void ChangeAmountLeftText(int picksLeft);

private:
    void OnCreate() override;
    void OnPrepareMiniGame(BaseMiniGameplayController& miniGame) override;
    void OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) override {}
    void OnFinishGame(BaseMiniGameplayController& miniGame) override;
    void OnResetGame(BaseMiniGameplayController& /*miniGame*/) override {}

    void SetActiveAmountText(bool isActive);
    void ShowRewardedPanel() { rewardedUI->Show(); }

    Engine::Ref<CardScratchManager> _cardScratchManager;
};

} // namespace Jestrum::CardScratchGame
