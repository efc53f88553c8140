#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Slider;
}

namespace Tovarin::MarketingSDK::Core::UI {

class DummyRewardedAd;

/// Makes a placeholder rewarded ad run like a video: its claim button works only once the ad has been watched.
///
/// Whether the ad was watched is decided at its close, and a close counts as early unless the player had seen the
/// full bar before touching the close button: a press made while the bar still ran, or handled in the frame right
/// after the bar first filled on screen, closes the ad unwatched.
class RewardCountdown : public Engine::Component {
public:
    Engine::Ref<DummyRewardedAd> ad;
    Engine::Ref<Engine::Slider> progress;

    /// Shows the ad, which must be watched for so many real seconds and can be closed at any time. `onClosed` hears
    /// whether it was watched to its end.
    void Play(float seconds, std::function<void(bool watched)> onClosed);

private:
    Engine::Routine Count(float seconds);

    bool _isWatched = false;
};

} // namespace Tovarin::MarketingSDK::Core::UI
