/*
 * Moves a game clock and a real clock forward in Advance, and derives the calendar from the system
 * clock or, when simulated, from a stored start plus the real clock. What RealNow, FrameCount and
 * Calendar::Now read is atomic; the game clock, both deltas and the scale are plain variables.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace Engine {

namespace {
constexpr double LongestGameFrame = 1.0 / 3.0;

double gameSeconds = 0.0;
std::atomic<double> realSecondsSinceStart = 0.0;
float gameDelta = 0.0F;
float realDelta = 0.0F;
float timeScale = 1.0F;
std::atomic<int> frameCount = 0;

std::atomic<bool> isCalendarSimulated = false;
/// The simulated calendar's reading when the real clock read zero.
std::atomic<Calendar::TimePoint> simulatedStart;

Calendar::TimePoint::duration RealTimeSinceStart() {
    // The system clock counts in whole ticks, so fractional seconds must be rounded explicitly
    // before they can be added to its time points.
    return std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(Time::RealNow()));
}
} // namespace

double Time::Now() {
    return gameSeconds;
}
float Time::Delta() {
    return gameDelta;
}
double Time::RealNow() {
    return realSecondsSinceStart;
}
float Time::RealDelta() {
    return realDelta;
}
int Time::FrameCount() {
    return frameCount;
}
float Time::Scale() {
    return timeScale;
}
void Time::SetScale(float scale) {
    // Negative scales and NaN both fail the comparison and become 0, so game time never runs
    // backwards through the scale.
    timeScale = scale > 0.0F ? scale : 0.0F;
}

void Time::Advance(double realSeconds) {
    // The cap comes before the scale: a stall of 2 s at scale 0.5 adds 1/6 s of game time, but 2 s
    // of real time.
    const double scaled = std::min(realSeconds, LongestGameFrame) * timeScale;
    realSecondsSinceStart = realSecondsSinceStart + realSeconds;
    gameSeconds += scaled;
    realDelta = static_cast<float>(realSeconds);
    gameDelta = static_cast<float>(scaled);
    ++frameCount;
}

void Time::Reset() {
    // Must come before the real clock is zeroed: a simulated start of 12:00:00 with 90 s elapsed
    // becomes 12:01:30, so the calendar carries on without jumping back.
    simulatedStart = simulatedStart.load() + RealTimeSinceStart();
    gameSeconds = 0.0;
    realSecondsSinceStart = 0.0;
    gameDelta = 0.0F;
    realDelta = 0.0F;
    timeScale = 1.0F;
    frameCount = 0;
}

namespace Calendar {

namespace {
constexpr int BaseYear = 1900;

DateTime Split(TimePoint time, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    // Rounded down, not towards zero, which keeps the millisecond field within 0 to 999 before
    // 1970 too: at -0.5 s the seconds are -1 and the field is -500 + 1000 = 500.
    const std::time_t seconds = UnixSeconds(time);
    std::tm parts{};
    convert(&seconds, &parts);
    return {.year = parts.tm_year + BaseYear,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .millisecond = static_cast<int>(UnixMilliseconds(time) - seconds * std::milli::den)};
}

TimePoint Join(const DateTime& dateTime, std::time_t (*convert)(std::tm*)) {
    // A negative tm_isdst leaves it to mktime to work out whether daylight saving applies.
    // Milliseconds have no field here and are added to the result, so 1500 of them carry into the
    // seconds.
    std::tm parts{.tm_sec = dateTime.second,
                  .tm_min = dateTime.minute,
                  .tm_hour = dateTime.hour,
                  .tm_mday = dateTime.day,
                  .tm_mon = dateTime.month - 1,
                  .tm_year = dateTime.year - BaseYear,
                  .tm_isdst = -1};
    return std::chrono::system_clock::from_time_t(convert(&parts)) + std::chrono::milliseconds(dateTime.millisecond);
}
} // namespace

TimePoint Now() {
    return isCalendarSimulated ? simulatedStart.load() + RealTimeSinceStart() : std::chrono::system_clock::now();
}

long long UnixSeconds(TimePoint time) {
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

long long UnixMilliseconds(TimePoint time) {
    return std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

DateTime ToUtc(TimePoint time) {
    return Split(time, gmtime_r);
}
DateTime ToLocal(TimePoint time) {
    return Split(time, localtime_r);
}
TimePoint FromUtc(const DateTime& dateTime) {
    return Join(dateTime, timegm);
}
TimePoint FromLocal(const DateTime& dateTime) {
    return Join(dateTime, std::mktime);
}

void Simulate(std::optional<TimePoint> now) {
    if (now) {
        // Taking off the time already elapsed makes Now() give exactly this moment at first. The
        // start is stored before the flag is raised, so a thread that sees the flag newly set also
        // sees this start.
        simulatedStart = *now - RealTimeSinceStart();
    }
    isCalendarSimulated = now.has_value();
}

} // namespace Calendar

} // namespace Engine
