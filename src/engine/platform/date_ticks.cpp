/*
 * Converts between points in time and 64-bit tick counts, with one pair of functions shifting the
 * epoch for the others. Wall-clock ticks also pass through the calendar's split, so they depend on
 * the local time zone. Unpack chooses between both readings by the top two bits.
 */
#include "engine/platform/date_ticks.h"

namespace Engine::Calendar {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t ReachTicks = Ticks(std::chrono::years(290)).count();
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63U;
constexpr std::uint64_t KindBits = std::uint64_t{3} << 62U;

/// The moment at which a UTC clock shows a date that the calendar has split, as timegm answers it but without its
/// search: a long list of notifications asks this for every entry.
TimePoint JoinSplit(const DateTime& split) {
    using namespace std::chrono;
    return sys_days(year(split.year) / split.month / split.day) + hours(split.hour) + minutes(split.minute) +
           seconds(split.second) + milliseconds(split.millisecond);
}

} // namespace

std::int64_t ToUtcTicks(TimePoint time) {
    return UnixEpochTicks + std::chrono::floor<Ticks>(time.time_since_epoch()).count();
}

std::optional<TimePoint> FromUtcTicks(std::int64_t ticks) {
    // Checked before the subtraction, which could overflow for ticks near the lowest 64-bit value.
    // Both bounds themselves pass.
    if (ticks < UnixEpochTicks - ReachTicks || ticks > UnixEpochTicks + ReachTicks) {
        return std::nullopt;
    }
    return TimePoint(Ticks(ticks - UnixEpochTicks));
}

std::int64_t ToLocalTicks(TimePoint time) {
    const auto wholeSecond = std::chrono::floor<std::chrono::seconds>(time);
    // The split holds nothing finer than milliseconds, so the part below a second goes around it.
    return ToUtcTicks(JoinSplit(ToLocal(wholeSecond)) + (time - wholeSecond));
}

std::optional<TimePoint> FromLocalTicks(std::int64_t ticks) {
    const std::optional<TimePoint> wallClock = FromUtcTicks(ticks);
    if (!wallClock) {
        return std::nullopt;
    }

    const auto wholeSecond = std::chrono::floor<std::chrono::seconds>(*wallClock);
    // Read as UTC, the ticks split into the fields the wall clock showed, which are then taken as
    // local: two hours ahead of UTC, 14:00 gives 12:00 UTC.
    return FromLocal(ToUtc(wholeSecond)) + (*wallClock - wholeSecond);
}

std::int64_t PackLocal(TimePoint time) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ToUtcTicks(time)) | LocalBit);
}

std::optional<TimePoint> Unpack(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    // With a mark left in, the range check would refuse the ticks.
    const auto ticks = static_cast<std::int64_t>(bits & ~KindBits);
    return (bits & KindBits) != 0 ? FromUtcTicks(ticks) : FromLocalTicks(ticks);
}

} // namespace Engine::Calendar
