#pragma once

#include "engine/scene/component.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::Utilities {

/// Remembers when the app was first opened and when the player last left it, for whatever depends on time spent away.
class TimeManager : public Engine::Component {
public:
    static constexpr const char* PrefsKeyGameLeaveTime = "GameLeaveTime";
    static constexpr const char* FirstOpenUnixSecondsPrefsKey = "TimeManager_FirstOpenUnixSeconds";

    /// Adds the manager to the scene unless it is there.
    static void Create();
    /// Lets pauses overwrite the leave time. Until then the last run's can still be read.
    static void Activate() { _isActivated = true; }
    static bool IsActivated() { return _isActivated; }

    /// When nothing readable is stored, now is stored and answered.
    static std::int64_t FirstOpenUtcTimeUnixSeconds();
    static std::int64_t SetFirstOpenTimeUnixSeconds() { return FirstOpenUtcTimeUnixSeconds(); }

    static std::int64_t GetUtcNowUnixSeconds() { return Engine::Calendar::UnixSeconds(); }
    static Engine::Calendar::DateTime GetSystemTime() { return Engine::Calendar::ToLocal(); }
    static Engine::Calendar::DateTime GetUtcTime() { return Engine::Calendar::ToUtc(); }

    static void SetGameLastLeaveTime();
    /// Now, when none is stored.
    static TimePoint GetGameLastLeaveTime();
    static int GetOfflinePassedSeconds();
    static int GetSecondsFromCurrentTimeToGivenTime(TimePoint targetTime);

    /// The same day at another time.
    static Engine::Calendar::DateTime ChangeTime(const Engine::Calendar::DateTime& dateTime, int hours, int minutes,
                                                 int seconds);

    /// Stands for "never" where a time is needed.
    static TimePoint GetUnSetTime() { return Engine::Calendar::FromLocal(UnsetDateTime); }
    static bool IsTimeUnset(TimePoint time) { return time == GetUnSetTime(); }

private:
    static constexpr Engine::Calendar::DateTime UnsetDateTime{1992, 3, 9, 1, 0, 0, 0};

    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;

    static inline bool _isActivated = false;
    static inline Engine::Ref<TimeManager> _instance;
};

} // namespace Tovarin::MarketingSDK::Core::Utilities
