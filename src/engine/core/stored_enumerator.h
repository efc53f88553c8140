#pragma once

#include "engine/core/reflection.h"

namespace Engine {

/// Says whether a warning about this place has not been given yet in this run, and from now on, that it has.
bool IsFirstWarningAbout(std::string_view place);
void WarnOfNoEnumerator(std::string_view place, std::int64_t number, std::string_view fallback);

/// An enumerator from a number that was stored, received or configured. A number that names none is never taken as
/// one: it reads as the fallback, with one warning in a run for each place that holds it.
template <DescribedEnum E>
E EnumeratorOr(std::int64_t number, E fallback, std::string_view place) {
    if (const std::optional<E> enumerator = EnumFromValue<E>(number)) {
        return *enumerator;
    }
    if (IsFirstWarningAbout(place)) {
        WarnOfNoEnumerator(place, number, EnumName(fallback));
    }
    return fallback;
}

} // namespace Engine
