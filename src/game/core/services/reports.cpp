/*
 * Forwards the game's progress and custom events to the SDK's analytics, looking the service up on
 * each call and dropping the event when there is none. The three level reports share LevelEvent
 * and differ in status and time. GameEvent reaches furthest, sending the same name and parameters
 * to Ventrix as well.
 */
#include "game/core/services/reports.h"

#include "game/core/services/ventrix_event_helper.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/marketing_sdk.h"

namespace Jestrum::Reports {
namespace {

using Sdk::Analytics::LevelStatus;

void LevelEvent(int level, int levelId, LevelStatus status, float secondsPlayed) {
    if (const auto analytics = Sdk::MarketingSDK::Analytics()) {
        analytics->LogLevelEvent(level, std::to_string(levelId), status, secondsPlayed);
    }
}

} // namespace

void UpdateLevel(int level) {
    if (const auto analytics = Sdk::MarketingSDK::Analytics()) {
        analytics->UpdateLevel(level);
    }
}

bool AreEventsTakenAtOnce() {
    const auto analytics = Sdk::MarketingSDK::Analytics();
    if (!analytics) {
        // With no analytics there is nothing to wait for.
        return true;
    }
    for (int index = 0; index < analytics->PlatformCount(); ++index) {
        // One platform that isn't ready makes the answer false; with no platforms the loop is
        // skipped and the answer is true.
        if (!analytics->GetPlatformInitializeStatus(index)) {
            return false;
        }
    }
    return true;
}

void LevelStarted(int level, int levelId) {
    // No time has been played at the start, hence the zero.
    LevelEvent(level, levelId, LevelStatus::Start, 0.0F);
}

void LevelWon(int level, int levelId, float secondsPlayed) {
    LevelEvent(level, levelId, LevelStatus::Success, secondsPlayed);
}

void LevelFailed(int level, int levelId, float secondsPlayed) {
    LevelEvent(level, levelId, LevelStatus::Fail, secondsPlayed);
}

void GenericEvent(const std::string& name) {
    if (const auto analytics = Sdk::MarketingSDK::Analytics()) {
        analytics->LogGenericEvent(name);
    }
}

void GenericEvent(const std::string& name, const Sdk::Parameters& parameters) {
    const auto analytics = Sdk::MarketingSDK::Analytics();
    if (!analytics) {
        return;
    }

    // The services refuse an event with parameters that has none.
    if (parameters.empty()) {
        analytics->LogGenericEvent(name);
    } else {
        analytics->LogGenericEventWithParams(name, parameters);
    }
}

void GameEvent(const std::string& name, const Sdk::Parameters& parameters) {
    GenericEvent(name, parameters);
    // Sent even when GenericEvent found no analytics and returned early.
    VentrixEventHelper::SendCustomEvent(name, parameters);
}

} // namespace Jestrum::Reports
