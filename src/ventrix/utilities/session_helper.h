#pragma once

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/platform/stored_counters.h"
#include "engine/scene/routine.h"
#include "ventrix/core/constants.h"

#include <string>

namespace Tovarin::Ventrix::Utilities {

/// The launch counter, and the wait for a network.
namespace AppUtils {

int GetStoredAppLaunchCount();
/// Counts this launch too, once the client has been created.
inline int GetAppLaunchCount() {
    return GetStoredAppLaunchCount();
}
inline bool IsFirstAppLaunch() {
    return GetAppLaunchCount() == 1;
}
void IncrementAppLaunchCount();

/// Looks at once and then after every `delay` of game time, and calls back when the device is on any network.
Engine::Routine CheckForInternet(float delay, std::function<void()> onReachable);

} // namespace AppUtils

/// Counts sessions and times the current one, leaving out the time spent in the background. A session begins with
/// each launch, and whenever the player comes back after more than the renewal interval.
class SessionHelper {
public:
    static constexpr int DefaultRenewalSeconds = 60;
    /// The stored launch and session counts; a session id is never negative and never overflows.
    static constexpr Engine::Range::Of Ranges[] = {
        {Constants::LAUNCH_COUNT_CACHE_KEY, 0, Engine::StoredCounters::Most},
        {Constants::SESSION_COUNT_CACHE_KEY, 0, Engine::StoredCounters::Most}};

    int SessionIdRenewalIntervalInSeconds = DefaultRenewalSeconds;
    /// Raised when a resume has opened a session.
    Engine::Event<> OnNewSession;

    SessionHelper();

    const std::string& SessionId() const { return _sessionId; }
    int SessionCount() const { return _sessionCount; }
    void SetSessionCount(int count);
    void IncrementSessionCount();
    void ResetSession();

    /// In seconds, and never negative. Asking during a pause ends the pause, which may open a new session.
    double SessionLength();
    void HandlePause(bool isPaused);

private:
    void Resume();

    std::string _sessionId;
    int _sessionCount = 0;
    Engine::Calendar::TimePoint _sessionStartTime;
    Engine::Calendar::TimePoint _pauseStartTime;
    bool _fromPaused = false;
    double _waitedAtPauseTime = 0.0;
};

} // namespace Tovarin::Ventrix::Utilities
