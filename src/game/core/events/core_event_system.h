#pragma once

#include "engine/core/event.h"

#include <string>

namespace Jestrum {

class BaseMiniGameplayController;

/// The bus of the level life cycle, the pack meter and changes to the room.
struct CoreEventSystem {
    /// Each screen hears of its level before the controller itself is prepared or started.
    static inline Engine::Event<BaseMiniGameplayController&> OnMiniGamePrepared;
    static inline Engine::Event<BaseMiniGameplayController&> OnMiniGameStarted;
    static inline Engine::Event<BaseMiniGameplayController&> OnMiniGameReset;

    static inline Engine::Event<> OnFillPack;
    /// The meter has filled its step; true when that made it full.
    static inline Engine::Event<bool /*isOpenPack*/> OnReachPackOpen;

    static inline Engine::Event<bool /*wasBonusLevel*/, bool /*finishWithPanels*/> OnMiniGameFinished;
    static inline Engine::Event<const std::vector<int>& /*ids*/, bool /*isAfterRewarded*/, bool /*isBonusLevel*/>
        OnShowNewCards;
    static inline Engine::Event<const std::vector<int>& /*ids*/, const std::function<void(bool)>& /*onRewardedFinish*/,
                                bool /*wasBonusLevel*/, const std::string& /*buttonText*/,
                                const std::string& /*adOrigin*/, const std::string& /*adPanel*/>
        OnShowRewardedNewCards;
    /// The level's result has been dealt with.
    static inline Engine::Event<> OnGameplayFullyFinished;
    static inline Engine::Event<bool /*isReversedRewarded*/> OnMiniGameFailed;

    static inline Engine::Event<> OnTableChanged;
    static inline Engine::Event<> OnBookStandChanged;
    static inline Engine::Event<> OnStoolCountChanged;
    static inline Engine::Event<> OnEnvironmentChanged;

    static void MiniGamePrepared(BaseMiniGameplayController& miniGame) { OnMiniGamePrepared.Raise(miniGame); }
    static void MiniGameStarted(BaseMiniGameplayController& miniGame) { OnMiniGameStarted.Raise(miniGame); }
    static void MiniGameReset(BaseMiniGameplayController& miniGame) { OnMiniGameReset.Raise(miniGame); }
    static void RaiseOnFillPack() { OnFillPack.Raise(); }
    static void RaiseOnReachOpenPack(bool isOpenPack) { OnReachPackOpen.Raise(isOpenPack); }
    static void RaiseOnMiniGameFinished(bool wasBonusLevel, bool finishWithPanels) {
        OnMiniGameFinished.Raise(wasBonusLevel, finishWithPanels);
    }
    static void RaiseOnShowNewCards(const std::vector<int>& ids, bool isAfterRewarded, bool isBonusLevel) {
        OnShowNewCards.Raise(ids, isAfterRewarded, isBonusLevel);
    }
    static void RaiseOnShowRewardedNewCards(const std::vector<int>& ids,
                                            const std::function<void(bool)>& onRewardedFinish, bool wasBonusLevel,
                                            const std::string& buttonText, const std::string& adOrigin,
                                            const std::string& adPanel) {
        OnShowRewardedNewCards.Raise(ids, onRewardedFinish, wasBonusLevel, buttonText, adOrigin, adPanel);
    }
    static void RaiseOnGameplayFullyFinished() { OnGameplayFullyFinished.Raise(); }
    static void RaiseOnMiniGameFailed(bool isReversedRewarded) { OnMiniGameFailed.Raise(isReversedRewarded); }
    static void RaiseOnTableChanged() { OnTableChanged.Raise(); }
    static void RaiseOnBookStandChanged() { OnBookStandChanged.Raise(); }
    static void RaiseOnStoolCountChanged() { OnStoolCountChanged.Raise(); }
    static void RaiseOnEnvironmentChanged() { OnEnvironmentChanged.Raise(); }
};

} // namespace Jestrum
