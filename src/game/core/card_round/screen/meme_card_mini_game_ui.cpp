/*
 * Ties the game's screen to one round at a time. Preparing a round stores its controller, renews
 * the subscriptions to the UI bus and draws a new opponent name; finishing it drops the bus
 * subscriptions. In between, bus events start the cheers and switch the shuffle button, while
 * button clicks go straight to the stored controller. The drawn name is kept because the cheers
 * need it again later.
 */
#include "game/core/card_round/screen/meme_card_mini_game_ui.h"

#include "engine/core/random.h"
#include "engine/core/while_alive.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/core/card_round/screen/card_cheer.h"
#include "game/core/card_round/screen/funny_bar_ui.h"
#include "game/core/data/debug_options.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/services/ad_manager.h"
#include "utilities/extensions.h"

namespace Jestrum {
namespace {

constexpr const char* OpponentNames[] = {"AVA",  "EMMA",  "LILY", "ALICE", "KATE",  "HAZEL", "MILA", "ANNA", "ELLIE",
                                         "JUNE", "JULIA", "ROSE", "JANE",  "LYDIA", "IRIS",  "MAYA", "EMILY"};
constexpr float PopUpEndScale = 1.2F;

} // namespace

void MemeCardMiniGameUI::OnCreate() {
    // Both cheers start from this one scale, so it is read before any tween can change it.
    _defaultTextPopUpScale = amazingText->Object()->LocalScale();
    amazingText->Object()->SetActive(false);
    greatText->Object()->SetActive(false);

    shuffleHandButton->OnClick.Subscribe(this, &MemeCardMiniGameUI::ShufflePlayerHand);
    homeButton->OnClick.Subscribe(this, &MemeCardMiniGameUI::HomeButtonClicked);
}

void MemeCardMiniGameUI::OnPrepareMiniGame(BaseMiniGameplayController& miniGame) {
    _memeCardMiniGame = dynamic_cast<MemeCardGame::MemeCardGameplayController&>(miniGame);
    _memeCardMiniGame->OnSearchScreenEnded.Subscribe(this, &MemeCardMiniGameUI::ShowHomeButton);

    // A level can be replaced without having been finished.
    StopListening();
    // The bus events are static and outlive a round, so whatever is subscribed here stays until
    // `StopListening`. Without the call above, a second prepare would leave each handler
    // subscribed twice.
    UIEventSystem::OnAmazingPopUp.Subscribe(this, &MemeCardMiniGameUI::AmazingPopUp);
    UIEventSystem::OnGreatPopUp.Subscribe(this, &MemeCardMiniGameUI::GreatPopOp);
    UIEventSystem::OnShowShuffleButton.Subscribe(this, &MemeCardMiniGameUI::ShowShuffleButton);
    UIEventSystem::OnHideShuffleButton.Subscribe(this, &MemeCardMiniGameUI::HideShuffleButton);

    ChoseRandomOpponentName();
    // The button stays hidden until the bus asks for it, whatever state the last round left it in.
    HideShuffleButton();
}

void MemeCardMiniGameUI::StopListening() {
    UIEventSystem::OnAmazingPopUp.UnsubscribeAll(this);
    UIEventSystem::OnGreatPopUp.UnsubscribeAll(this);
    UIEventSystem::OnShowShuffleButton.UnsubscribeAll(this);
    UIEventSystem::OnHideShuffleButton.UnsubscribeAll(this);
}

void MemeCardMiniGameUI::HomeButtonClicked() {
    _memeCardMiniGame->ResetGameplay();
    BaseMiniGameUI::HomeButtonClicked();
}

void MemeCardMiniGameUI::ShufflePlayerHand() {
    // The answer arrives after the ad, when the round may already be gone. Tying it to the
    // controller keeps it from reaching a round that no longer exists.
    const auto onAnswered =
        Engine::WhileAlive(_memeCardMiniGame, [this](bool isEarned) { ShuffleOfferAnswered(isEarned); });
    AdManager::Instance()->RequestReward("shuffle_cards", "meme_card_game", onAnswered);
}

void MemeCardMiniGameUI::ShuffleOfferAnswered(bool isEarned) {
    // Without a reward nothing changes: the button stays, and the player can ask again.
    if (isEarned) {
        HideShuffleButton();
        _memeCardMiniGame->ShufflePlayerHand();
    }
}

void MemeCardMiniGameUI::ShowShuffleButton() {
    shuffleHandButton->Object()->SetActive(true);
}

void MemeCardMiniGameUI::HideShuffleButton() {
    shuffleHandButton->Object()->SetActive(false);
}

void MemeCardMiniGameUI::ShowHomeButton() {
    homeButton->Object()->SetActive(true);
}

void MemeCardMiniGameUI::HideHomeButton() {
    homeButton->Object()->SetActive(false);
}

void MemeCardMiniGameUI::ChoseRandomOpponentName() {
    _opponentName = Korvath::Utilities::Extensions::GetRandom(OpponentNames);
    if (DebugOptions::IsOldFunnyBarUI) {
        funnyBarUI->SetOldFunnyBarUIText(_opponentName);
    } else {
        opponentNameText->SetText(_opponentName);
    }
}

void MemeCardMiniGameUI::PopUp(const Engine::Ref<Engine::CanvasGroup>& cheer) const {
    const Engine::Ref<Engine::SceneObject> object = cheer->Object();
    // A cheer can be repeated within its two seconds. The old fade would otherwise keep lowering
    // the alpha and switch the object off in the middle of the new cheer.
    Engine::KillTweens(cheer);
    Engine::KillTweens(object);

    // The side is optional: a cheer without this component, or one shown before a round is
    // prepared, plays without it.
    if (const Engine::Ref<CardCheer> side = object->Get<CardCheer>(); side && _memeCardMiniGame) {
        side->ShowSide(_memeCardMiniGame->cardController->IsOpponentCardJudged(), _opponentName);
    }
    object->SetActive(true);
    // The last run left the object enlarged and transparent, so scale and alpha are both set back
    // before the tweens start.
    object->SetLocalScale(_defaultTextPopUpScale);
    cheer->SetAlpha(1.0F);

    Engine::TweenScale(object, PopUpEndScale, PopUpDuration);
    Engine::TweenFade(cheer, 0.0F, PopUpDuration).OnComplete([object] { object->SetActive(false); });
}

} // namespace Jestrum
