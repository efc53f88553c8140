#pragma once

#include "engine/input/haptics.h"

namespace Common {

enum class HapticType {
    None = -1,
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

/// Vibration, subject to the player's setting.
class HapticHelper {
public:
    static bool IsHapticSupported() { return Engine::Haptics::IsSupported(); }
    static bool IsEnabled();

    /// On the install's first session, vibration starts on exactly where the device has it.
    static void Init();
    static void SetHapticStatus(bool isEnabled);

    static void Play(HapticType type);
    static void Play(Engine::Haptics::Clip clip) { Engine::Haptics::Play(std::move(clip)); }
    static void Stop();

    static void BindHaptics();
    static void ReleaseHaptics();
};

} // namespace Common
