#include "sdk/core/ui/reward_countdown.h"

#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "sdk/core/ui/dummy_ads.h"

namespace Tovarin::MarketingSDK::Core::UI {
namespace {

/// The first frame after a pause is as long as the pause, which nobody spent watching.
constexpr float LongestFrameSeconds = 0.25F;

} // namespace

void RewardCountdown::Play(float seconds, std::function<void()> onClosed) {
    ad->ShowAd([onClosed = std::move(onClosed)](bool /*claimed*/) { onClosed(); });
    StartRoutine(Count(seconds));
}

Engine::Routine RewardCountdown::Count(float seconds) {
    ad->claimButton->SetInteractable(false);
    for (float watched = 0.0F; watched < seconds; watched += std::min(Engine::Time::RealDelta(), LongestFrameSeconds)) {
        progress->SetValue(watched / seconds);
        co_await Engine::NextFrame();
    }

    progress->SetValue(1.0F);
    ad->claimButton->SetInteractable(true);
    OnWatched.Raise();
}

} // namespace Tovarin::MarketingSDK::Core::UI
