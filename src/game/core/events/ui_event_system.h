/*
 * Links game code to its screens through static events, so that neither side needs a reference to
 * the other. A sender calls a raising function, which forwards its arguments in the order given.
 * The shuffle button's show request is the one that passes a condition first; the other functions
 * raise unconditionally. Lists, texts and callbacks travel by const reference, so a listener that
 * needs one after the raise must copy it. Apart from the events the struct holds no state.
 */
#pragma once

#include "engine/core/event.h"

#include <string>

namespace Jestrum {

/// The bus by which the game tells its screens what to show.
struct UIEventSystem {
    static inline Engine::Event<const std::string& /*question*/> OnQuestionDecided;
    static inline Engine::Event<bool /*isOpen*/> OnShowQuestionUI;
    static inline Engine::Event<> OnHideMenuButtons;
    static inline Engine::Event<> OnShowMenuButtons;

    static inline Engine::Event<int /*playerAdd*/, int /*opponentAdd*/, float /*duration*/> OnSetFunnyBarValues;
    static inline Engine::Event<> OnResetFunnyBar;
    static inline Engine::Event<> OnShowPackTutorial;
    static inline Engine::Event<bool /*toShow*/> OnShowFunnyBar;
    static inline Engine::Event<> OnAmazingPopUp;
    static inline Engine::Event<> OnGreatPopUp;
    // Raise it through RaiseOnShowShuffleButton; a direct Raise would skip the level check made
    // there.
    static inline Engine::Event<> OnShowShuffleButton;
    static inline Engine::Event<> OnHideShuffleButton;

    static inline Engine::Event<const std::vector<int>& /*ids*/> OnPrepareNewCardsUI;
    // The three strings share one type, so the compiler accepts them in a wrong order: button
    // text, ad origin, ad panel.
    static inline Engine::Event<
        const std::vector<int>& /*ids*/, const std::function<void(bool)>& /*onRewardedFinished*/,
        const std::string& /*buttonText*/, const std::string& /*origin*/, const std::string& /*panelName*/>
        OnPrepareNewCardRewarded;
    static inline Engine::Event<> OnShowScratchTutorial;
    static inline Engine::Event<bool /*isActive*/> OnSetActiveAmountText;
    /// A bonus level's cards come with the level's coins.
    static inline Engine::Event<const std::vector<int>& /*ids*/, bool /*isBonusLevel*/> OnShowCardsEarned;
    // Carries no ids, so a listener that carries on after the showing must know for itself which
    // cards it was about.
    static inline Engine::Event<> OnShowCardsEarnedFinished;

    static inline Engine::Event<> OnCloseMenuPanel;
    // A listener that runs the callback later, such as after an animation, must store a copy,
    // since the reference may be gone by then.
    static inline Engine::Event<const std::function<void()>& /*callBack*/> OnShowNewEnvironmentUI;
    static inline Engine::Event<int /*current*/> OnUnlockablePercentChanged;
    static inline Engine::Event<int /*current*/, int /*max*/> OnSetMaxAndCurrentUnlockableAmount;
    static inline Engine::Event<bool /*isShow*/> OnUnlockableCanvasShown;
    static inline Engine::Event<> OnHideGameplayPanel;
    static inline Engine::Event<> OnStoreCardRoutineStarted;
    static inline Engine::Event<> OnStoreStillOpen;

    static void RaiseOnQuestionDecided(const std::string& question) { OnQuestionDecided.Raise(question); }
    static void RaiseOnShowQuestionUI(bool isOpen) { OnShowQuestionUI.Raise(isOpen); }
    static void RaiseOnHideMenuButtons() { OnHideMenuButtons.Raise(); }
    static void RaiseOnShowMenuButtons() { OnShowMenuButtons.Raise(); }
    // Feeds OnSetFunnyBarValues although the names differ. The player's part comes before the
    // opponent's, and swapping the two ints would still compile.
    static void RaiseOnSetFunnyBarPoints(int playerAdd, int opponentAdd, float duration) {
        OnSetFunnyBarValues.Raise(playerAdd, opponentAdd, duration);
    }
    static void RaiseOnResetFunnyBar() { OnResetFunnyBar.Raise(); }
    static void RaiseOnShowPackTutorial() { OnShowPackTutorial.Raise(); }
    static void RaiseOnShowFunnyBar(bool toShow) { OnShowFunnyBar.Raise(toShow); }
    static void RaiseOnAmazingPopUp() { OnAmazingPopUp.Raise(); }
    static void RaiseOnGreatPopUp() { OnGreatPopUp.Raise(); }
    /// Silent on the first level, where no ads are offered.
    static void RaiseOnShowShuffleButton();
    // Has no level check, unlike the show request, so hiding also goes through on the first level.
    static void RaiseOnHideShuffleButton() { OnHideShuffleButton.Raise(); }
    static void RaiseOnPrepareNewCardsUI(const std::vector<int>& ids) { OnPrepareNewCardsUI.Raise(ids); }
    static void RaiseOnPrepareNewCardRewarded(const std::vector<int>& ids,
                                              const std::function<void(bool)>& onRewardedFinished,
                                              const std::string& buttonText, const std::string& origin,
                                              const std::string& panelName) {
        OnPrepareNewCardRewarded.Raise(ids, onRewardedFinished, buttonText, origin, panelName);
    }
    static void RaiseOnShowScratchTutorial() { OnShowScratchTutorial.Raise(); }
    static void RaiseOnSetActiveAmountText(bool isActive) { OnSetActiveAmountText.Raise(isActive); }
    // ShowEarnedCards raises this before it changes the game state, so the cards are announced
    // ahead of the CardsEarned state.
    static void RaiseOnShowCardsEarned(const std::vector<int>& ids, bool isBonusLevel) {
        OnShowCardsEarned.Raise(ids, isBonusLevel);
    }
    static void RaiseOnShowCardsEarnedFinished() { OnShowCardsEarnedFinished.Raise(); }
    static void RaiseOnCloseMenuPanel() { OnCloseMenuPanel.Raise(); }
    static void RaiseOnShowNewEnvironmentUI(const std::function<void()>& callBack) {
        OnShowNewEnvironmentUI.Raise(callBack);
    }
    static void RaiseOnUnlockablePercentChanged(int current) { OnUnlockablePercentChanged.Raise(current); }
    // The current amount comes first and the maximum second, the reverse of the order in the
    // event's name.
    static void RaiseOnSetMaxUnlockableAmount(int current, int max) {
        OnSetMaxAndCurrentUnlockableAmount.Raise(current, max);
    }
    static void RaiseOnUnlockableCanvasShown(bool isShow) { OnUnlockableCanvasShown.Raise(isShow); }
    static void RaiseOnHideGameplayPanel() { OnHideGameplayPanel.Raise(); }
    static void RaiseOnStoreCardRoutineStarted() { OnStoreCardRoutineStarted.Raise(); }
    static void RaiseOnStoreStillOpen() { OnStoreStillOpen.Raise(); }
};

} // namespace Jestrum
