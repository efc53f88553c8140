/*
 * Turns a calendar time point into local date and time text, padding each part but the year to two
 * digits, so April the ninth gives "04-09".
 */
#pragma once

#include "engine/core/time.h"

#include <fmt/format.h>

namespace Tovarin::MarketingSDK::Adapters {

/// "2031-04-09 18:05:00" by the local clock, for the log.
inline std::string LocalTimeText(Engine::Calendar::TimePoint time) {
    const Engine::Calendar::DateTime local = Engine::Calendar::ToLocal(time);
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", local.year, local.month, local.day, local.hour, local.minute,
                       local.second);
}

} // namespace Tovarin::MarketingSDK::Adapters
