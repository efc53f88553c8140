#include "utilities/save/save_date_time.h"

#include <algorithm>

namespace Tovarin::Utility::GenericUtilities {
namespace {

using Engine::Calendar::TimePoint;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::uint64_t UtcBit = std::uint64_t{1} << 62U;
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63U;

} // namespace

SaveDateTime SaveDateTime::From(TimePoint time, Kind kind) {
    return {TicksAtUnixEpoch + std::chrono::floor<Ticks>(time.time_since_epoch()).count(), kind};
}

SaveDateTime SaveDateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const Kind kind = (bits & LocalBit) != 0 ? Kind::Local : (bits & UtcBit) != 0 ? Kind::Utc : Kind::Unspecified;
    return {static_cast<std::int64_t>(bits & (UtcBit - 1)), kind};
}

std::int64_t SaveDateTime::ToBinary() const {
    const std::uint64_t kindBits = kind == Kind::Local ? LocalBit : kind == Kind::Utc ? UtcBit : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kindBits);
}

TimePoint SaveDateTime::ToTimePoint() const {
    constexpr auto Limit = std::chrono::floor<Ticks>(TimePoint::duration::max());
    return TimePoint(std::clamp(Ticks(ticks - TicksAtUnixEpoch), -Limit, Limit));
}

Engine::Calendar::DateTime SaveDateTime::ToDateTime() const {
    return kind == Kind::Local ? Engine::Calendar::ToLocal(ToTimePoint()) : Engine::Calendar::ToUtc(ToTimePoint());
}

} // namespace Tovarin::Utility::GenericUtilities
