#pragma once

#include <chrono>
#include <optional>

/// The game clock, which the time scale slows and stops, and the real clock. Both advance once a frame.
namespace Engine::Time {

/// Game seconds since the start.
double Now();
/// Game seconds since an earlier reading of `Now`.
inline float Since(double moment) {
    return static_cast<float>(Now() - moment);
}
/// Game seconds that this frame lasts.
float Delta();
/// Real seconds since the start. Any thread may ask.
double RealNow();
/// Real seconds that this frame lasts.
float RealDelta();
/// Frames begun since the start.
int FrameCount();

float Scale();
/// Takes effect with the next frame; 0 stops game time.
void SetScale(float scale);

/// Begins a frame. A long stall counts in full on the real clock but only as one slow frame of game time.
void Advance(double realSeconds);
void Reset();

} // namespace Engine::Time

/// The date and time of day. Any thread may ask.
namespace Engine::Calendar {

using TimePoint = std::chrono::system_clock::time_point;

/// A moment as a wall clock shows it.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

TimePoint Now();
long long UnixSeconds(TimePoint time = Now());
long long UnixMilliseconds(TimePoint time = Now());

DateTime ToUtc(TimePoint time = Now());
DateTime ToLocal(TimePoint time = Now());
/// Fields beyond their range carry over, so day 32 of January is 1 February.
TimePoint FromUtc(const DateTime& dateTime);
TimePoint FromLocal(const DateTime& dateTime);

/// Sets the calendar to `now` and lets it advance with the frames; nothing returns it to the device's clock.
void Simulate(std::optional<TimePoint> now);

} // namespace Engine::Calendar
