#pragma once

#include "engine/core/time.h"

#include <cstdint>

namespace Tovarin::Utility::GenericUtilities {

/// A date and time as a save class holds it: 100-nanosecond ticks since the year 1, and the clock it is read on.
struct SaveDateTime {
    enum class Kind { Unspecified, Utc, Local };

    static SaveDateTime From(Engine::Calendar::TimePoint time, Kind kind);
    /// Bits 0 to 61 are the ticks, bit 62 marks UTC and bit 63 local time.
    static SaveDateTime FromBinary(std::int64_t binary);
    std::int64_t ToBinary() const;

    /// A local time in the device's present zone, any other as it was given. Nothing outside the calendar's range.
    std::optional<Engine::Calendar::DateTime> ToDateTime() const;

    friend bool operator==(const SaveDateTime&, const SaveDateTime&) = default;

    /// Those of a local time count UTC, so the moment stays the same when the device changes its zone.
    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;
};

} // namespace Tovarin::Utility::GenericUtilities
