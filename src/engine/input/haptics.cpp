/*
 * Plays a clip as a row of timed pulses. Play stores the clip and starts its first pulse at once;
 * after that each call of Advance hands the motor one more pulse when the current one has run out.
 * An empty clip is what idle means here.
 */
#include "engine/input/haptics.h"

#include "engine/core/time.h"

namespace Engine::Haptics {

namespace {
Motor connectedMotor;
bool isInitialized = false;
bool isSwitchedOn = true;

Clip playing;
std::size_t nextPulse = 0;
double pulseEndTime = 0.0;

Clip ClipOf(Preset preset) {
    switch (preset) {
    case Preset::Selection: return {{0.3F, 0.03F}};
    case Preset::Success: return {{0.4F, 0.06F}, {0.0F, 0.06F}, {1.0F, 0.12F}};
    case Preset::Warning: return {{1.0F, 0.1F}, {0.0F, 0.1F}, {0.5F, 0.06F}};
    case Preset::Failure: return {{0.6F, 0.07F}, {0.0F, 0.05F}, {1.0F, 0.1F}, {0.0F, 0.05F}, {0.3F, 0.16F}};
    case Preset::LightImpact: return {{0.25F, 0.04F}};
    case Preset::MediumImpact: return {{0.55F, 0.08F}};
    case Preset::HeavyImpact: return {{1.0F, 0.16F}};
    case Preset::RigidImpact: return {{1.0F, 0.04F}};
    case Preset::SoftImpact: break;
    }
    return {{0.2F, 0.12F}};
}
} // namespace

void Connect(Motor motor) {
    // Stop and Advance call the motor unchecked, so no clip may outlive a change of motor.
    playing.clear();
    connectedMotor = std::move(motor);
}

bool IsSupported() {
    return static_cast<bool>(connectedMotor);
}
void Initialize() {
    isInitialized = true;
}

void Release() {
    Stop();
    isInitialized = false;
}

void SetEnabled(bool isEnabled) {
    isSwitchedOn = isEnabled;
    if (!isEnabled) {
        Stop();
    }
}

void Play(Preset preset) {
    Play(ClipOf(preset));
}

void Play(Clip clip) {
    if (isInitialized && isSwitchedOn && IsSupported()) {
        playing = std::move(clip);
        nextPulse = 0;
        // An end time of now makes the first pulse due at once.
        pulseEndTime = Time::RealNow();
        Advance();
    }
}

void Stop() {
    if (IsPlaying()) {
        playing.clear();
        // The default pulse has strength 0.
        connectedMotor({});
    }
}

bool IsPlaying() {
    return !playing.empty();
}

void Advance() {
    if (!IsPlaying() || Time::RealNow() < pulseEndTime) {
        return;
    }
    if (nextPulse == playing.size()) {
        playing.clear();
        return;
    }
    const Pulse pulse = playing[nextPulse++];
    // Counted from now, not from the previous end, so a late frame delays the rest without
    // shortening a pulse.
    pulseEndTime = Time::RealNow() + pulse.seconds;
    connectedMotor(pulse);
}

} // namespace Engine::Haptics
