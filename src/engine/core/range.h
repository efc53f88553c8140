#pragma once

#include <concepts>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

/// Numbers that come from outside the program (stored, received or configured) are held to the range in which their
/// readers can work, so that no arithmetic on them can overflow and no reader meets a value that it was not made for.
namespace Range {

/// Tells once in a run for each key that a value came back into its range.
void WarnOfHeldValue(std::string_view key, std::string_view source, std::string_view value, std::string_view least,
                     std::string_view most, std::string_view held);

/// `value` when it lies from `least` to `most` (both included), and otherwise the nearer end; a float that is not a
/// number is brought to `least`. The first value of a key that is held in a run is logged as a warning that names the
/// key and its `source` (a file, or what answered).
template <class T>
    requires std::integral<T> || std::floating_point<T> T Hold(T value, T least, T most, std::string_view key,
                                                               std::string_view source) {
        if (least <= value && value <= most) {
            return value;
        }

        const T held = value > most ? most : least;
        WarnOfHeldValue(key, source, fmt::format("{}", value), fmt::format("{}", least), fmt::format("{}", most),
                        fmt::format("{}", held));
        return held;
    }

/// One more than `count`, or `count` itself once it has reached `most`.
template <std::integral T>
constexpr T Next(T count, T most) {
    return count < most ? count + 1 : count;
}

} // namespace Range
} // namespace Engine
