#pragma once

#include "engine/core/range.h"

#include <optional>
#include <string_view>

/// Counts of what a player does (launches, sessions, ads seen) and other numbers kept in the stored settings. Each is
/// held by one rule, the row of its owner's range table whose field is the number's key (Engine::Range::Of):
///
///     static constexpr Engine::Range::Of Ranges[] = {{BannerCountKey, 0, Engine::StoredCounters::Most}};
///
/// A stored value is read as the save texts read a number (Engine::Range::WholeIn), whether it was kept as a whole
/// number, a real or a text; outside its row it reads as the nearer end, with one warning, and so does a value set
/// outside it, so that counting on from it can never overflow.
namespace Engine::StoredCounters {

/// A top that no lifetime of play reaches.
inline constexpr int Most = 1'000'000'000;

/// An absent count, or one that is no number, is the row's least.
int Get(const Range::Of& counter);
/// Stores the count held to its row, and answers what was stored.
int Set(const Range::Of& counter, int count);
/// Adds one and stores the count, which it answers; a count at the top stays there, and answers nothing.
std::optional<int> Increment(const Range::Of& counter);

/// A real kept in the stored settings, read and held as Get holds a count; absent, or no number, it is the row's least.
float GetReal(const Range::Of& number);
/// Stores the real held to its row.
void SetReal(const Range::Of& number, float value);

} // namespace Engine::StoredCounters
