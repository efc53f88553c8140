/*
 * Puts the stored vibration setting between the game and the engine's haptics. Init settles the
 * setting at startup, SetHapticStatus saves it and tells the engine, and Play by type checks it on
 * each call.
 */
#include "game/core/services/haptic_helper.h"

#include "game/core/data/global_save_data.h"
#include "sdk/core/marketing_sdk.h"

#include <utility>

namespace Common {

namespace Haptics = Engine::Haptics;

// Play casts by number, so both lists must keep the same order; SoftImpact, the last type, is 8.
static_assert(static_cast<int>(HapticType::SoftImpact) == static_cast<int>(Haptics::Preset::SoftImpact),
              "A haptic type is the preset of the same number.");

bool HapticHelper::IsEnabled() {
    return GlobalSaveData::IsVibrationEnabled;
}

void HapticHelper::Init() {
    Haptics::Initialize();
    const bool isFirstSession = Tovarin::MarketingSDK::Core::MarketingSDK::IsFirstSession();
    SetHapticStatus(isFirstSession ? IsHapticSupported() : IsEnabled());
}

void HapticHelper::SetHapticStatus(bool isEnabled) {
    // The exchange yields the old value, so the data is stored only on a real change.
    if (std::exchange(GlobalSaveData::IsVibrationEnabled, isEnabled) != isEnabled) {
        GlobalSaveData::Store();
    }
    Haptics::SetEnabled(isEnabled);
}

void HapticHelper::Play(HapticType type) {
    // None is -1 and has no preset to cast to.
    if (IsEnabled() && type != HapticType::None) {
        Haptics::Play(static_cast<Haptics::Preset>(type));
    }
}

void HapticHelper::Stop() {
    if (Haptics::IsPlaying()) {
        Haptics::Stop();
    }
}

void HapticHelper::BindHaptics() {
    if (IsHapticSupported()) {
        Haptics::Initialize();
    }
}

void HapticHelper::ReleaseHaptics() {
    if (IsHapticSupported()) {
        Haptics::Release();
    }
}

} // namespace Common
