#include "ventrix/utilities/session_helper.h"

#include "engine/application.h"
#include "engine/core/range.h"
#include "engine/platform/stored_counters.h"
#include "sdk/core/utilities/utils.h"
#include "ventrix/core/constants.h"
#include "ventrix/core/ventrix_logs.h"

#include <algorithm>

namespace Tovarin::Ventrix::Utilities {
namespace {

/// Negative when the clock has been set back since.
double SecondsSince(Engine::Calendar::TimePoint moment) {
    return std::chrono::duration<double>(Engine::Calendar::Now() - moment).count();
}

} // namespace

int AppUtils::GetStoredAppLaunchCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<SessionHelper>(Constants::LAUNCH_COUNT_CACHE_KEY));
}

void AppUtils::IncrementAppLaunchCount() {
    Engine::StoredCounters::Increment(Engine::Range::For<SessionHelper>(Constants::LAUNCH_COUNT_CACHE_KEY));
}

Engine::Routine AppUtils::CheckForInternet(float delay, std::function<void()> onReachable) {
    while (!Engine::Reachability::IsReachable()) {
        co_await Engine::Seconds(delay);
    }
    if (onReachable) {
        onReachable();
    }
}

SessionHelper::SessionHelper()
    : _sessionCount(
          Engine::StoredCounters::Get(Engine::Range::For<SessionHelper>(Constants::SESSION_COUNT_CACHE_KEY))) {
    if (_sessionCount != 0) {
        IncrementSessionCount();
    } else {
        SetSessionCount(AppUtils::GetAppLaunchCount());
    }
    ResetSession();
}

void SessionHelper::SetSessionCount(int count) {
    _sessionCount =
        Engine::StoredCounters::Set(Engine::Range::For<SessionHelper>(Constants::SESSION_COUNT_CACHE_KEY), count);
    // At once, and the launch count with it: events that carry the number are on the disk as soon as they are raised,
    // and after a kill before the frame's end the next run would give its own session the same number. The session's
    // own event waits for this write when it fails (`Ventrix::StartSessionOnceStored`).
    Engine::Application::Store();
}

void SessionHelper::IncrementSessionCount() {
    const auto& counter = Engine::Range::For<SessionHelper>(Constants::SESSION_COUNT_CACHE_KEY);
    SetSessionCount(Engine::Range::Next(_sessionCount, static_cast<int>(counter.most)));
    VentrixLogs::Info(fmt::format("Session count incremented to: {}", _sessionCount), "IncrementSessionCount");
}

void SessionHelper::ResetSession() {
    _sessionStartTime = Engine::Calendar::Now();
    _sessionId = Sdk::Utilities::Utils::GenerateUUID();
    VentrixLogs::Info("New session id: " + _sessionId, "ResetSession");
}

double SessionHelper::SessionLength() {
    HandlePause(false);
    return std::max(SecondsSince(_sessionStartTime) - _waitedAtPauseTime, 0.0);
}

void SessionHelper::HandlePause(bool isPaused) {
    if (std::exchange(_fromPaused, isPaused) == isPaused) {
        return;
    }

    if (isPaused) {
        _pauseStartTime = Engine::Calendar::Now();
    } else {
        Resume();
    }
}

void SessionHelper::Resume() {
    const double elapsed = SecondsSince(_pauseStartTime);
    if (elapsed <= SessionIdRenewalIntervalInSeconds) {
        // If the clock was set back during the pause this is negative, and so cancels the jump.
        _waitedAtPauseTime += elapsed;
        return;
    }

    _waitedAtPauseTime = 0.0;
    ResetSession();
    IncrementSessionCount();
    OnNewSession.Raise();
}

} // namespace Tovarin::Ventrix::Utilities
