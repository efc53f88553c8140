#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Engine {
class Slider;
}

namespace Tovarin::MarketingSDK::Core::UI {

class DummyRewardedAd;

/// Makes a placeholder rewarded ad run like a video: its claim button works only once the ad has been watched.
class RewardCountdown : public Engine::Component {
public:
    Engine::Ref<DummyRewardedAd> ad;
    Engine::Ref<Engine::Slider> progress;

    Engine::Event<> OnWatched;

    /// Shows the ad, which must be watched for so many real seconds and can be closed at any time.
    void Play(float seconds, std::function<void()> onClosed);

private:
    Engine::Routine Count(float seconds);
};

} // namespace Tovarin::MarketingSDK::Core::UI
