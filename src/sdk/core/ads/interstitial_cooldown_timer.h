#pragma once

#include "engine/core/time.h"

namespace Tovarin::MarketingSDK::Core::Ads {

/// The real time that must pass between two interruptions by an ad. It runs from its construction.
class InterstitialCooldownTimer {
public:
    float Duration() const { return _duration; }
    /// A negative duration is logged and ignored.
    void SetDuration(float seconds);

    /// Negative once the cooldown is over.
    float SecondsLeft() const { return _duration - static_cast<float>(Engine::Time::RealNow() - _lastShowTime); }
    void Restart() { _lastShowTime = Engine::Time::RealNow(); }

    /// Logs why an ad was refused.
    void LogSecondsLeft(const char* tag) const;

private:
    float _duration = 30.0F;
    double _lastShowTime = Engine::Time::RealNow();
};

} // namespace Tovarin::MarketingSDK::Core::Ads
