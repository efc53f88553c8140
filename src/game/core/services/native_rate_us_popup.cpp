/*
 * Shows the native rating prompt once the player has reached a configured level, and records that
 * in the stored settings so that CanShow refuses from then on.
 */
#include "game/core/services/native_rate_us_popup.h"

#include "engine/core/log.h"
#include "engine/platform/stored_settings.h"
#include "game/core/data/remote_configs.h"
#include "game/core/services/reports.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/native/native_controller.h"

namespace Jestrum {
namespace {

constexpr std::string_view IsShownKey = "IsShownRateUs";

} // namespace

bool NativeRateUsPopup::IsShown() {
    return Engine::StoredSettings::GetInt(IsShownKey) == 1;
}

void NativeRateUsPopup::SetIsShown(bool isShown) {
    Engine::StoredSettings::SetInt(IsShownKey, isShown ? 1 : 0);
}

bool NativeRateUsPopup::CanShow(int level) {
    return !IsShown() && level >= RemoteConfigs::RateUsAfterLevel;
}

void NativeRateUsPopup::Show(int level) {
    const auto native = Sdk::MarketingSDK::Native();
    if (native && CanShow(level)) {
        Engine::Log::Info("Show rate popup");
        native->ShowRateUsPopup();
        // Marked as soon as the prompt is requested, whatever the player does with it. Without the
        // native service nothing is marked, and a later call can try again.
        SetIsShown(true);
    }
}

} // namespace Jestrum
