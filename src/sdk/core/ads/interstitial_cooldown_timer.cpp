/*
 * Changes the length of the interstitial cooldown and logs the time left, without touching the
 * moment the cooldown counts from.
 */
#include "sdk/core/ads/interstitial_cooldown_timer.h"

#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::Ads {

void InterstitialCooldownTimer::SetDuration(float seconds) {
    constexpr const char* Tag = "SetInterstitialCooldown";
    if (seconds < 0.0F) {
        SDKLog::Error(fmt::format("Interstitial cooldown tried to be set as {} but must be >= 0.", seconds), Tag);
        return;
    }

    // Applies at once to the cooldown already running: 20 seconds after a restart, going from 30
    // to 45 raises the time left from 10 to 25.
    _duration = seconds;
    SDKLog::Info(fmt::format("Interstitial cooldown set to {}", seconds), Tag);
}

void InterstitialCooldownTimer::LogSecondsLeft(const char* tag) const {
    SDKLog::Info(fmt::format("Interstitial cooldown not finished. {} seconds remaining.", SecondsLeft()), tag);
}

} // namespace Tovarin::MarketingSDK::Core::Ads
