/*
 * Keeps two moments in the stored settings as decimal text: the first opening in Unix seconds, and
 * the last leave as a packed local time. One component, kept across scene loads, records the first
 * opening when it is created and writes the leave time on pauses once Activate has been called.
 * The time spent away is the distance from now to the stored leave time.
 */
#include "sdk/core/utilities/time_manager.h"

#include "engine/platform/date_ticks.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"

namespace Tovarin::MarketingSDK::Core::Utilities {
namespace {

// Gives nothing when the stored text does not parse as a number, and the callers then fall back to
// now.
std::optional<std::int64_t> StoredNumber(const char* key) {
    return Engine::ParseText<std::int64_t>(Engine::StoredSettings::GetString(key));
}

/// From `from` to `to` in whole seconds, cut towards zero and held to what an int holds. The whole seconds and the rest
/// are counted apart, so that two stored moments are never too far apart to count.
int WholeSecondsBetween(TimePoint from, TimePoint to) {
    using std::chrono::floor;
    using std::chrono::seconds;
    const std::int64_t whole =
        floor<seconds>(to).time_since_epoch().count() - floor<seconds>(from).time_since_epoch().count();
    // Lies strictly between minus one and plus one second, since each part is at least zero and
    // less than a second.
    const TimePoint::duration rest = (to - floor<seconds>(to)) - (from - floor<seconds>(from));
    // Corrects the count when the rest points the other way. From 1.8 s to 4.2 s the whole is 3
    // and the rest -0.6 s, which gives 2; the way back has -3 and +0.6 s, which gives -2.
    const std::int64_t cut = whole > 0 && rest < TimePoint::duration::zero()   ? whole - 1
                             : whole < 0 && rest > TimePoint::duration::zero() ? whole + 1
                                                                               : whole;
    // The range is the same on both sides of zero, so GetOfflinePassedSeconds can negate the
    // result without overflow.
    constexpr std::int64_t Most = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(cut, -Most, Most));
}

} // namespace

void TimeManager::Create() {
    if (!Engine::Scene::FindFirst<TimeManager>()) {
        Engine::SceneObject::Create("TimeManager")->Add<TimeManager>();
    }
}

std::int64_t TimeManager::FirstOpenUtcTimeUnixSeconds() {
    // A stored value is never replaced, so later calls keep answering the first one.
    if (const std::optional<std::int64_t> stored = StoredNumber(FirstOpenUnixSecondsPrefsKey)) {
        return *stored;
    }

    const std::int64_t now = GetUtcNowUnixSeconds();
    Engine::StoredSettings::SetString(FirstOpenUnixSecondsPrefsKey, std::to_string(now));
    return now;
}

void TimeManager::SetGameLastLeaveTime() {
    const std::int64_t packed = Engine::Calendar::PackLocal(Engine::Calendar::Now());
    Engine::StoredSettings::SetString(PrefsKeyGameLeaveTime, std::to_string(packed));
}

TimePoint TimeManager::GetGameLastLeaveTime() {
    const std::optional<std::int64_t> packed = StoredNumber(PrefsKeyGameLeaveTime);
    const std::optional<TimePoint> time = packed ? Engine::Calendar::Unpack(*packed) : std::nullopt;
    return time.value_or(Engine::Calendar::Now());
}

int TimeManager::GetOfflinePassedSeconds() {
    // A leave time in the past counts as negative, so the sign is turned: 90 seconds ago comes as
    // -90 and is answered as 90. If the clock was set back behind the leave time, the answer is
    // negative.
    return -GetSecondsFromCurrentTimeToGivenTime(GetGameLastLeaveTime());
}

int TimeManager::GetSecondsFromCurrentTimeToGivenTime(TimePoint targetTime) {
    return WholeSecondsBetween(Engine::Calendar::Now(), targetTime);
}

Engine::Calendar::DateTime TimeManager::ChangeTime(const Engine::Calendar::DateTime& dateTime, int hours, int minutes,
                                                   int seconds) {
    return {dateTime.year, dateTime.month, dateTime.day, hours, minutes, seconds};
}

void TimeManager::OnCreate() {
    // A second manager removes its whole scene object and leaves the first one in charge.
    if (_instance) {
        Engine::Destroy(Engine::Ref(Object()));
        return;
    }

    _instance = this;
    Engine::Scene::KeepAcrossLoads(*Object());
    SetFirstOpenTimeUnixSeconds();
}

void TimeManager::OnApplicationPause(bool isPaused) {
    if (isPaused && _isActivated) {
        SetGameLastLeaveTime();
    }
}

} // namespace Tovarin::MarketingSDK::Core::Utilities
