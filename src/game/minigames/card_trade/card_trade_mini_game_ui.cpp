/*
 * Drives the trade screen from the gameplay controller's events and hands the results of rewarded
 * ads back to it. OnLevelPrepared subscribes to the controller and OnFinishGame unsubscribes; in
 * between, the events move the needle, open the speech bubble and show or hide the offer buttons.
 * A pressed offer goes through TakeOffer to its Finished method, which calls the controller only
 * if the ad was watched. Delayed calls have two owners: the bubble's closing timer belongs to
 * noCardImage, the timers of the empty-hand scene to the UI itself, so either group can be killed
 * without the other.
 */
#include "game/minigames/card_trade/card_trade_mini_game_ui.h"

#include "engine/assets/localization.h"
#include "engine/core/while_alive.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/services/ad_manager.h"
#include "utilities/extensions.h"

namespace Jestrum::CardTradeMiniGame::UI {

using namespace Engine;

namespace {
// A Level() of 5 still shows the hint, 6 no longer does.
constexpr int FirstLevelWithoutTutorial = 6;
constexpr float NeedleSwing = 90.0F;
constexpr float NeedleDuration = 0.5F;
constexpr float NoCardShakeDuration = 1.4F;
constexpr float NoCardDuration = 2.0F;
/// About as long as the opponent's move takes, so that a glance up still finds the answer there.
constexpr float AnswerDuration = 1.5F;
/// By `DecisionType`; the opponent never cancels.
constexpr std::array AnswerTerms{"Trade/RivalCard", "Trade/RivalDeal", "Trade/RivalMore"};
} // namespace

void CardTradeMiniGameUI::OnCreate() {
    TableGameUI::OnCreate();
    shuffleButton->OnClick.Subscribe(this, &CardTradeMiniGameUI::ShuffleRewarded);
    getTwoMoreEpicButton->OnClick.Subscribe(this, &CardTradeMiniGameUI::MoreEpicRewarded);
    forceTradeButton->OnClick.Subscribe(this, &CardTradeMiniGameUI::ForceTradeRewarded);
}

void CardTradeMiniGameUI::OnLevelPrepared() {
    // Cleared only here. A reset runs ShowFreshTrade alone, so an offer already taken stays taken.
    _isRewardedWatched = false;
    ShowFreshTrade();
    controller->OnTradeValueChanged.Subscribe(this, &CardTradeMiniGameUI::SetValue);
    controller->OnOpponentAnswered.Subscribe(this, &CardTradeMiniGameUI::OpponentAnswered);
    controller->OnOpponentHasNoCard.Subscribe(this, &CardTradeMiniGameUI::NoCard);
    controller->OnFirstCardSelected.Subscribe(this, &CardTradeMiniGameUI::CloseTutorial);
    controller->OnFirstCardPlayed.Subscribe(this, &CardTradeMiniGameUI::CloseShuffleButton);
    controller->OnTradeDeadlock.Subscribe(this, &CardTradeMiniGameUI::ToggleForceButton);
    controller->OnTurnChanged.Subscribe(this, &CardTradeMiniGameUI::EnableHomeButton);
    controller->OnBargainingEnded.Subscribe(this, &CardTradeMiniGameUI::BargainingEnded);
}

void CardTradeMiniGameUI::OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) {
    // ShowFreshTrade empties this text and hides the hint, so this has to run after the level has
    // been prepared.
    infoText->SetText(Localization::Translate(gameInfoText));
    tutorial->SetActive(GlobalSaveData::Level() < FirstLevelWithoutTutorial);
}

void CardTradeMiniGameUI::OnFinishGame(BaseMiniGameplayController& /*miniGame*/) {
    // Mirrors the subscriptions of OnLevelPrepared; an event added there needs its line here too.
    // Without a controller there is nothing to leave, but the screen is still put back.
    if (controller) {
        controller->OnTradeValueChanged.UnsubscribeAll(this);
        controller->OnOpponentAnswered.UnsubscribeAll(this);
        controller->OnOpponentHasNoCard.UnsubscribeAll(this);
        controller->OnFirstCardSelected.UnsubscribeAll(this);
        controller->OnFirstCardPlayed.UnsubscribeAll(this);
        controller->OnTradeDeadlock.UnsubscribeAll(this);
        controller->OnTurnChanged.UnsubscribeAll(this);
        controller->OnBargainingEnded.UnsubscribeAll(this);
    }
    ShowFreshTrade();
}

void CardTradeMiniGameUI::ShowFreshTrade() {
    CloseOffers();
    CloseBubble();
    // A swing still running would carry the needle away from the rest position set next.
    KillTweens(needle);
    needle->SetRotation({});
    shuffleButton->Object()->SetActive(RemoteConfigs::IsShuffleTradeCardsRewarded);
    EnableHomeButton(true);
}

void CardTradeMiniGameUI::SetValue(float percent) {
    // Half way is upright: 50 percent gives 0 degrees, 0 gives -90 and 100 gives 90. With 5 points
    // from the opponent against 3 from the player the value is 62.5, and the needle turns to 22.5
    // degrees.
    const float angle = Korvath::Utilities::Extensions::Remap(percent, 0.0F, 100.0F, -NeedleSwing, NeedleSwing);
    KillTweens(needle);
    TweenLocalRotate(needle, Euler(0.0F, 0.0F, angle), NeedleDuration);
}

void CardTradeMiniGameUI::OpponentAnswered(DecisionType answer) {
    // The enum's value is the index, so the terms must keep its order; `at` throws for a value
    // that has no term.
    Say(AnswerTerms.at(static_cast<std::size_t>(answer)), AnswerDuration);
}

void CardTradeMiniGameUI::NoCard() {
    Say("Trade/NoCards", NoCardDuration);
    // Has to follow Say, which switches the shake off.
    noCardAnimation->SetEnabled(true);

    const auto makeOffer = [this] {
        getTwoMoreEpicButton->Object()->SetActive(!_isRewardedWatched && RemoteConfigs::IsMoreEpicTradeRewarded);
    };
    // Timers left from an earlier empty hand would stop the new shake too soon or bring the offer
    // early.
    KillTweens(this);
    DelayedCall(this, NoCardShakeDuration, [this] { noCardAnimation->SetEnabled(false); }).SetUnscaled();
    // The offer comes when the bubble's time is up, 0.6 seconds after the shake has stopped. The
    // flag is read at that moment, so an offer taken in the meantime still counts.
    DelayedCall(this, NoCardDuration, makeOffer).SetUnscaled();
}

void CardTradeMiniGameUI::Say(std::string_view term, float seconds) {
    // Drops the closing timer of the previous text. Otherwise an answer given one second after
    // another would vanish after half a second instead of 1.5.
    KillTweens(noCardImage);
    noCardAnimation->SetEnabled(false);
    rivalWords->SetText(Localization::Translate(term));
    // Off and on again, so that a new answer pops in afresh.
    noCardImage->SetActive(false);
    noCardImage->SetActive(true);
    // A shake that was cut short may have left the bubble tilted.
    noCardImage->SetRotation({});
    DelayedCall(noCardImage, seconds, [this] { CloseBubble(); }).SetUnscaled();
}

void CardTradeMiniGameUI::CloseBubble() {
    KillTweens(noCardImage);
    noCardAnimation->SetEnabled(false);
    noCardImage->SetActive(false);
}

void CardTradeMiniGameUI::CloseTutorial() {
    infoText->SetText({});
    tutorial->SetActive(false);
}

void CardTradeMiniGameUI::ToggleForceButton(bool isActive) {
    // While the shuffle button is shown, the call changes nothing, whether it asks to show or to
    // hide. The first card played takes that button away.
    if (!shuffleButton->Object()->IsActiveSelf()) {
        forceTradeButton->Object()->SetActive(isActive && !_isRewardedWatched);
    }
}

void CardTradeMiniGameUI::CloseOffers() {
    // The epic offer of NoCard may still be waiting on its timer and would otherwise appear after
    // the buttons have been hidden.
    KillTweens(this);
    CloseTutorial();
    HideOfferButtons();
}

void CardTradeMiniGameUI::BargainingEnded() {
    CloseOffers();
    // Leaving now would throw away a trade that is being made; a refused one ends the level by itself.
    EnableHomeButton(false);
}

void CardTradeMiniGameUI::HideOfferButtons() const {
    CloseShuffleButton();
    CloseEpicButton();
    forceTradeButton->Object()->SetActive(false);
}

void CardTradeMiniGameUI::ShuffleRewarded() {
    CloseShuffleButton();
    TakeOffer("trade_card_shuffle", &CardTradeMiniGameUI::ShuffleRewardedFinished);
}

void CardTradeMiniGameUI::MoreEpicRewarded() {
    CloseEpicButton();
    TakeOffer("trade_card_epic", &CardTradeMiniGameUI::MoreEpicRewardedFinished);
}

void CardTradeMiniGameUI::ForceTradeRewarded() {
    forceTradeButton->Object()->SetActive(false);
    TakeOffer("trade_card_force", &CardTradeMiniGameUI::ForceTradeRewardedFinished);
}

void CardTradeMiniGameUI::ShuffleRewardedFinished(bool wasWatched) {
    CloseShuffleButton();
    // The ad can end after the controller has gone; the reward is then dropped.
    if (wasWatched && controller) {
        controller->ShuffleRewardedWatched();
    }
}

void CardTradeMiniGameUI::MoreEpicRewardedFinished(bool wasWatched) {
    CloseEpicButton();
    if (wasWatched && controller) {
        controller->MoreEpicRewardedWatched();
    }
}

void CardTradeMiniGameUI::ForceTradeRewardedFinished(bool wasWatched) {
    ToggleForceButton(false);
    if (wasWatched && controller) {
        controller->ForceTradeRewardedWatched();
    }
}

void CardTradeMiniGameUI::TakeOffer(const char* adOrigin, Completion completion) {
    // The pressed offer goes at once, so that a second tap asks for no second ad; the others keep their own rules.
    _isRewardedWatched = true;
    // The answer comes later, perhaps when this screen no longer exists, hence WhileAlive around
    // the use of `this`.
    AdManager::Instance()->RequestReward(
        adOrigin, "trade_gameplay_panel",
        Engine::WhileAlive(this, [this, completion](bool wasWatched) { std::invoke(completion, *this, wasWatched); }));
}

} // namespace Jestrum::CardTradeMiniGame::UI
