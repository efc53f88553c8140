/*
 * Packs a date's ticks and clock kind into one signed 64-bit number and takes them apart again,
 * with calendar conversion at either end; the two flag bits lie above the ticks, so packing and
 * unpacking must agree on them.
 */
#include "utilities/save/save_date_time.h"

#include "engine/platform/date_ticks.h"

namespace Tovarin::Utility::GenericUtilities {
namespace {

using Engine::Calendar::TimePoint;

constexpr std::uint64_t UtcBit = std::uint64_t{1} << 62U;
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63U;

} // namespace

SaveDateTime SaveDateTime::From(TimePoint time, Kind kind) {
    return {Engine::Calendar::ToUtcTicks(time), kind};
}

SaveDateTime SaveDateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    // Local is tested first, so a number with both flags set reads as local time.
    const Kind kind = (bits & LocalBit) != 0 ? Kind::Local : (bits & UtcBit) != 0 ? Kind::Utc : Kind::Unspecified;
    return {static_cast<std::int64_t>(bits & (UtcBit - 1)), kind};
}

std::int64_t SaveDateTime::ToBinary() const {
    const std::uint64_t kindBits = kind == Kind::Local ? LocalBit : kind == Kind::Utc ? UtcBit : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kindBits);
}

std::optional<Engine::Calendar::DateTime> SaveDateTime::ToDateTime() const {
    const std::optional<TimePoint> time = Engine::Calendar::FromUtcTicks(ticks);
    if (!time) {
        return std::nullopt;
    }
    // Unspecified shares the UTC branch, so its fields come out unshifted by any zone.
    return kind == Kind::Local ? Engine::Calendar::ToLocal(*time) : Engine::Calendar::ToUtc(*time);
}

} // namespace Tovarin::Utility::GenericUtilities
