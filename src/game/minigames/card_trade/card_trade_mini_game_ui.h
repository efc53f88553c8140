#pragma once

#include "game/minigames/card_trade/card_trade_gameplay_controller.h"
#include "game/minigames/table_game/table_game_ui.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Jestrum::CardTradeMiniGame::UI {

/// The trade's screen: the needle that says who is ahead, what the opponent answers, the first levels' hint, and three
/// rewarded offers.
class CardTradeMiniGameUI : public TableGameUI<CardTradeGameplayController> {
public:
    /// The opponent's speech bubble: it says that the opponent's hand is empty, and for a moment each of its other
    /// answers.
    Engine::Ref<Engine::SceneObject> noCardImage;
    Engine::Ref<Engine::Text> rivalWords;
    /// Shakes the bubble while it is enabled.
    Engine::Ref<Engine::Component> noCardAnimation;
    Engine::Ref<Engine::SceneObject> tutorial;
    Engine::Ref<Engine::SceneObject> needle;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Button> shuffleButton;
    Engine::Ref<Engine::Button> forceTradeButton;
    Engine::Ref<Engine::Button> getTwoMoreEpicButton;

private:
    using Completion = void (CardTradeMiniGameUI::*)(bool wasWatched);

    void OnCreate() override;
    void OnLevelPrepared() override;
    void OnStartMiniGame(BaseMiniGameplayController& miniGame) override;
    void OnResetGame(BaseMiniGameplayController& /*miniGame*/) override { ShowFreshTrade(); }
    /// Stops listening to the finished trade.
    void OnFinishGame(BaseMiniGameplayController& miniGame) override;

    void ShowFreshTrade();
    void SetValue(float percent);
    void OpponentAnswered(DecisionType answer);
    void NoCard();
    /// Shows the bubble with that text for so many seconds.
    void Say(std::string_view term, float seconds);
    void CloseBubble();
    void CloseTutorial();
    void ToggleForceButton(bool isActive);
    void EnableHomeButton(bool isPlayerTurn) const { BaseMiniGameUI::EnableHomeButton(isPlayerTurn); }
    void CloseShuffleButton() const { shuffleButton->Object()->SetActive(false); }
    void CloseEpicButton() const { getTwoMoreEpicButton->Object()->SetActive(false); }
    void CloseOffers();
    void BargainingEnded();
    void HideOfferButtons() const;

    void ShuffleRewarded();
    void MoreEpicRewarded();
    void ForceTradeRewarded();
    void ShuffleRewardedFinished(bool wasWatched);
    void MoreEpicRewardedFinished(bool wasWatched);
    void ForceTradeRewardedFinished(bool wasWatched);
    void TakeOffer(const char* adOrigin, Completion completion);

    /// Also when the ad was not watched to its end. From then on neither the epics nor the force are offered, while
    /// a new hand stays on offer until the player's first card.
    bool _isRewardedWatched = false;
};

} // namespace Jestrum::CardTradeMiniGame::UI
