#pragma once

#include <optional>
#include <string_view>

/// Counts of what a player does (launches, sessions, ads seen), kept in the stored settings. A stored count is held
/// from 0 to a top that no lifetime of play reaches: one outside was damaged or edited, and reads as the nearer end
/// (see Engine::Range), so that counting on from it can never overflow.
namespace Engine::StoredCounters {

inline constexpr int Most = 1'000'000'000;

/// An absent count is 0.
int Get(std::string_view key, int most = Most);
/// Stores the count, brought into the range.
void Set(std::string_view key, int count, int most = Most);
/// Adds one and stores the count, which it answers; a count at the top stays there, and answers nothing.
std::optional<int> Increment(std::string_view key, int most = Most);

} // namespace Engine::StoredCounters
