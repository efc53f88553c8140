#pragma once

#include "engine/core/time.h"

#include <cstdint>

/// The forms in which dates are stored. A tick is 100 nanoseconds, counted from 0001-01-01 00:00. Ticks that lie
/// outside the calendar's range (about the years 1680 to 2260) give nothing.
namespace Engine::Calendar {

std::int64_t ToUtcTicks(TimePoint time);
std::optional<TimePoint> FromUtcTicks(std::int64_t ticks);

/// The ticks that the local wall clock shows.
std::int64_t ToLocalTicks(TimePoint time);
std::optional<TimePoint> FromLocalTicks(std::int64_t ticks);

/// The packed form of a local time: its UTC ticks with bit 63 set.
std::int64_t PackLocal(TimePoint time);
/// Bits 62 (UTC) and 63 (local) mark UTC ticks; without either the ticks are those of the wall clock.
std::optional<TimePoint> Unpack(std::int64_t packed);

} // namespace Engine::Calendar
