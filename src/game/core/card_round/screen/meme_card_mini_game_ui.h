#pragma once

#include "engine/core/math.h"
#include "game/core/flow/base_mini_game_ui.h"

#include <string>

class FunnyBarUI;

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Jestrum {

namespace MemeCardGame {
class MemeCardGameplayController;
}

/// The meme-card game's screen: the opponent's name, the cheers for rare and epic cards, the offer of a better hand
/// for an ad, and the way home.
class MemeCardMiniGameUI : public BaseMiniGameUI {
public:
    static constexpr float PopUpDuration = 2.0F;

    /// The cheers for an epic and for a rare card, played by either side. Each may say whose card it was.
    Engine::Ref<Engine::CanvasGroup> amazingText;
    Engine::Ref<Engine::CanvasGroup> greatText;
    /// On the new-style laugh meter.
    Engine::Ref<Engine::Text> opponentNameText;
    Engine::Ref<Engine::Button> shuffleHandButton;
    Engine::Ref<FunnyBarUI> funnyBarUI;

    void ShufflePlayerHand();
    void ShowShuffleButton();
    void HideShuffleButton();
    void ShowHomeButton();
    void HideHomeButton();
    void AmazingPopUp() { PopUp(amazingText); }
    void GreatPopOp() { PopUp(greatText); }
    void ChoseRandomOpponentName();

private:
    void OnCreate() override;
    void OnPrepareMiniGame(BaseMiniGameplayController& miniGame) override;
    void OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) override { HideHomeButton(); }
    void OnFinishGame(BaseMiniGameplayController& /*miniGame*/) override { StopListening(); }
    void OnResetGame(BaseMiniGameplayController& /*miniGame*/) override {}
    void HomeButtonClicked() override;

    void StopListening();
    void ShuffleOfferAnswered(bool isEarned);
    void PopUp(const Engine::Ref<Engine::CanvasGroup>& cheer) const;

    Engine::Ref<MemeCardGame::MemeCardGameplayController> _memeCardMiniGame;
    Engine::Vec3 _defaultTextPopUpScale;
    std::string _opponentName;
};

} // namespace Jestrum
