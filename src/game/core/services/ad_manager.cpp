/*
 * Passes ad requests to the marketing SDK and decides when the game asks for an interstitial
 * itself. OnFrame watches for a spell without touches, and the pause handler measures the time
 * spent in the background. Both end in ShowInterstitial, the second after an announced delay. The
 * flag _preventAdAfterPause links the two halves: a request sets it, so that coming back from the
 * ad isn't taken for the player's own return.
 */
#include "game/core/services/ad_manager.h"

#include "engine/core/time.h"
#include "engine/core/while_alive.h"
#include "engine/input/input.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/reports.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"

namespace Jestrum {

namespace {

/// Calls `onReturn` ahead of the completion when the ad was really up, that is when it outlasted its request's frame.
template <class... Results>
std::function<void(Results...)> AfterReturn(std::function<void()> onReturn,
                                            std::function<void(Results...)> onComplete) {
    // The frame number is captured when the request is made: asked in frame 100 and answered in
    // frame 100, no ad was up and onReturn is skipped; answered in frame 900, it runs first.
    return [=, requestFrame = Engine::Time::FrameCount()](Results... results) {
        if (Engine::Time::FrameCount() != requestFrame) {
            onReturn();
        }
        if (onComplete) {
            onComplete(results...);
        }
    };
}

} // namespace

void AdManager::OnEnable() {
    Sdk::MarketingSDK::OnApplicationPrePause.Subscribe(this, &AdManager::OnApplicationPrePause);
}

void AdManager::OnDisable() {
    Sdk::MarketingSDK::OnApplicationPrePause.Unsubscribe(this, &AdManager::OnApplicationPrePause);
}

void AdManager::ShowInterstitial(const std::string& origin, const std::string& gameScreen,
                                 std::function<void()> onComplete) {
    // Set ahead of the request, since the ad itself may pause the app.
    _preventAdAfterPause = true;
    if (const auto ads = Sdk::MarketingSDK::Ads()) {
        const auto onReturn = Engine::WhileAlive(this, [this] { ReturnedFromAd(); });
        ads->ShowInterstitial(AfterReturn(onReturn, std::move(onComplete)), origin, gameScreen);
    } else if (onComplete) {
        onComplete();
    }
}

void AdManager::ShowRewarded(const std::string& origin, const std::string& gameScreen,
                             std::function<void(bool)> onComplete) {
    _preventAdAfterPause = true;
    if (const auto ads = Sdk::MarketingSDK::Ads()) {
        const auto onReturn = Engine::WhileAlive(this, [this] { ReturnedFromAd(); });
        ads->ShowRewarded(AfterReturn(onReturn, std::move(onComplete)), origin, gameScreen);
    } else {
        // Unlike the interstitial's, this callback isn't checked for being empty, so callers must
        // supply one.
        onComplete(false);
    }
}

void AdManager::RequestReward(const std::string& origin, const std::string& gameScreen,
                              std::function<void(bool)> onComplete) {
    if (GameManager::Instance()->isRewardedEnabled) {
        ShowRewarded(origin, gameScreen, std::move(onComplete));
    } else {
        onComplete(true);
    }
}

void AdManager::OnFrame() {
    if (!Engine::Input::FirstTouch()) {
        // Before the first touch of all, no idle time is counted.
        if (_firstInteractionDone) {
            SetLastInteractionDeltaTime(static_cast<float>(Engine::Time::Now() - _lastInteractionTime));
        }
    } else if (!_firstInteractionDone) {
        _firstInteractionDone = true;
    } else {
        _lastInteractionTime = Engine::Time::Now();
    }
}

void AdManager::SetLastInteractionDeltaTime(float secondsSinceTouch) {
    if (secondsSinceTouch >= RemoteConfigs::inactiveTimeThreshold && RemoteConfigs::isInactiveInterEnabled) {
        // Restarting the count before the request keeps the next frame from asking again; with a
        // threshold of 30 seconds, another 30 must pass.
        _lastInteractionTime = Engine::Time::Now();
        ShowInterstitial("inactiveInter", "none");
    }
}

void AdManager::OnApplicationPrePause(bool isPaused) {
    if (isPaused) {
        _enteringPauseTime = Engine::Time::RealNow();
        return;
    }

    // Time spent in the background must not count as time without touches.
    _lastInteractionTime = Engine::Time::Now();
    const double secondsAway = Engine::Time::RealNow() - _enteringPauseTime;
    if (!_preventAdAfterPause && secondsAway >= RemoteConfigs::interAfterPauseTimeThreshold) {
        ShowInterstitialReturnPause();
    } else {
        // The flag blocks one return only: it is used up here, and the next long absence can bring
        // an ad.
        _preventAdAfterPause = false;
    }
}

void AdManager::ReturnedFromAd() {
    // An ad drawn in the game's own window sends no pause, so no return from the background would clear the flag.
    _preventAdAfterPause = false;
}

void AdManager::ShowInterstitialReturnPause() {
    if (RemoteConfigs::isInterAfterPauseEnabled) {
        // Set before the delay begins, so that leaving and returning during it doesn't start a
        // second routine.
        _preventAdAfterPause = true;
        StartRoutine(ShowAfterPauseDelay());
    }
}

Engine::Routine AdManager::ShowAfterPauseDelay() {
    OnInterAfterPauseEntered.Raise();
    co_await Engine::Seconds(RemoteConfigs::interAfterPauseDelay);
    ShowInterstitial("returnPause", "none");
    // Raised as soon as the ad has been requested, without waiting for it to close.
    OnInterAfterPauseEnded.Raise();
}

} // namespace Jestrum
