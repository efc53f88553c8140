#include "sdk/core/ui/reward_countdown.h"

#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "sdk/core/ui/dummy_ads.h"

namespace Tovarin::MarketingSDK::Core::UI {
namespace {

/// The first frame after a pause is as long as the pause, which nobody spent watching.
constexpr float LongestFrameSeconds = 0.25F;

bool IsHeld(const Engine::Ref<Engine::Button>& button) {
    return button->CurrentState() == Engine::SelectionState::Pressed;
}

} // namespace

void RewardCountdown::Play(float seconds, std::function<void(bool)> onClosed) {
    _isWatched = false;
    // Closing switches this object off, which ends the count before the callback reads its result.
    ad->ShowAd(
        [this, onClosed = std::move(onClosed)](bool /*claimed*/) { onClosed(std::exchange(_isWatched, false)); });
    StartRoutine(Count(seconds));
}

Engine::Routine RewardCountdown::Count(float seconds) {
    ad->claimButton->SetInteractable(false);
    for (float watched = 0.0F; watched < seconds; watched += std::min(Engine::Time::RealDelta(), LongestFrameSeconds)) {
        progress->SetValue(watched / seconds);
        co_await Engine::NextFrame();
    }
    progress->SetValue(1.0F);

    // The full bar is drawn at the end of this frame. A close handled in the next frame's input was aimed before it
    // could be seen, and a finger that is already on the close button is on its way out.
    co_await Engine::NextFrame();
    co_await Engine::Until([this] { return !IsHeld(ad->closeButton); });
    _isWatched = true;
    ad->claimButton->SetInteractable(true);
}

} // namespace Tovarin::MarketingSDK::Core::UI
