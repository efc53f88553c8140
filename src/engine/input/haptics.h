#pragma once

#include <functional>
#include <vector>

/// Vibration, on a game controller's rumble motors where one is connected.
namespace Engine::Haptics {

enum class Preset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

struct Pulse {
    /// From 0 (a gap) to 1.
    float strength = 0.0F;
    float seconds = 0.0F;
};
using Clip = std::vector<Pulse>;

/// Drives the motors with one pulse.
using Motor = std::function<void(const Pulse&)>;
/// The window connects a real motor; a test may connect its own. Nothing disconnects.
void Connect(Motor motor);
bool IsSupported();

/// Nothing plays before `Initialize` or after `Release`.
void Initialize();
void Release();
void SetEnabled(bool isEnabled);

/// Replaces whatever is playing.
void Play(Preset preset);
void Play(Clip clip);
void Stop();
bool IsPlaying();

/// Starts the next pulse when it is due; the frame loop calls it.
void Advance();

} // namespace Engine::Haptics
