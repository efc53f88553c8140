#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>

namespace Jestrum {

/// The game's one way to interstitial and rewarded ads. Every request names its origin and game screen, and always
/// completes. It also asks for two interstitials of its own, when the remote configuration switches them on: after a
/// spell without touches, and on a return from the background.
class AdManager : public Engine::Component {
public:
    /// These bracket the short break that announces an ad when the player comes back to the game.
    static inline Engine::Event<> OnInterAfterPauseEntered;
    static inline Engine::Event<> OnInterAfterPauseEnded;

    static Engine::Ref<AdManager> Instance() { return _instance; }

    void ShowInterstitial(const std::string& origin, const std::string& gameScreen,
                          std::function<void()> onComplete = {});
    void ShowRewarded(const std::string& origin, const std::string& gameScreen,
                      std::function<void(bool wasWatched)> onComplete);
    /// What a rewarded button does: `ShowRewarded`, or the reward at once while rewarded ads are switched off.
    void RequestReward(const std::string& origin, const std::string& gameScreen,
                       std::function<void(bool isEarned)> onComplete);

    void SetLastInteractionDeltaTime(float secondsSinceTouch);
    void OnApplicationPrePause(bool isPaused);
    void ShowInterstitialReturnPause();

private:
    void OnCreate() override { _instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void ReturnedFromAd();
    Engine::Routine ShowAfterPauseDelay();

    static inline Engine::Ref<AdManager> _instance;

    double _enteringPauseTime = 0.0;
    double _lastInteractionTime = 0.0;
    bool _firstInteractionDone = false;
    /// To the app, the end of an ad looks like a return from a pause, and must not bring another ad.
    bool _preventAdAfterPause = false;
};

} // namespace Jestrum
