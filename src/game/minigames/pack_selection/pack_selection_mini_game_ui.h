#pragma once

#include "game/core/flow/base_mini_game_ui.h"
#include "game/minigames/replay_offer/replay_offer_ui.h"
#include "game/screens/card_pack/pack_selection_events.h"

namespace Jestrum {
class PackSelectionTutorialUI;
}

namespace Jestrum::PackSelectionGame {

namespace UI {

/// The offer of a pick from the better row.
class PackSelectionRewardedUI : public ReplayOfferUI {
public:
    PackSelectionRewardedUI()
        : ReplayOfferUI(PackSelectionEvents::OnRewardedPressed, PackSelectionEvents::OnNoThanksPressed) {}
};

} // namespace UI

/// The pack-selection game's screen: the tearing hint, which takes its cue from the pack, and the replay offer.
class PackSelectionMiniGameUI : public BaseMiniGameUI {
public:
    Engine::Ref<PackSelectionTutorialUI> tutorial;
    Engine::Ref<UI::PackSelectionRewardedUI> rewardedUI;

private:
    void OnPrepareMiniGame(BaseMiniGameplayController& miniGame) override;
    void OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) override {}
    void OnFinishGame(BaseMiniGameplayController& miniGame) override;
    void OnResetGame(BaseMiniGameplayController& /*miniGame*/) override {}

    void ShowRewardedPanel() { rewardedUI->Show(); }
};

} // namespace Jestrum::PackSelectionGame
