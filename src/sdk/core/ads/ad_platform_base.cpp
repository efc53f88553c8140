/*
 * Keeps the two flags of a rewarded show in step with its start and end, and tells tablets from
 * phones by the size of the screen.
 */
#include "sdk/core/ads/ad_platform_base.h"

#include "engine/input/input.h"
#include "engine/platform/device_info.h"

namespace Tovarin::MarketingSDK::Core::Ads {
namespace {

constexpr float TabletMinPixels = 800.0F;
constexpr float TabletMinInches = 6.5F;

} // namespace

void AdPlatformBase::RewardedShowStarted() {
    _isRewardedActive = true;
    _isRewardEarned = false;
}

void AdPlatformBase::RewardedShowFinished(const std::string& adUnitId, bool success, bool rewardEarned) {
    _isRewardedActive = false;
    // Both flags are cleared before the event is raised, so a listener that asks from its handler
    // already finds no rewarded ad active.
    _isRewardEarned = false;
    OnRewardedClosed.Raise(adUnitId, success, rewardEarned);
}

bool AdPlatformBase::IsTablet() {
    // The diagonal in pixels over the dots per inch gives inches: 2048 x 1536 at 264 is 2560 /
    // 264, about 9.7, a tablet; 1920 x 1080 at 400 is about 5.5, not one.
    const Engine::Vec2 pixels = Engine::Screen::Size();
    return Engine::DeviceInfo::Current().platform != Engine::RuntimePlatform::Desktop &&
           std::max(pixels.x, pixels.y) >= TabletMinPixels &&
           glm::length(pixels / Engine::Screen::Dpi()) >= TabletMinInches;
}

} // namespace Tovarin::MarketingSDK::Core::Ads
