/*
 * Words the warning and remembers, in one TellOnce that all callers share, which places have had
 * theirs until TellOnce::ResetAll clears it.
 */
#include "engine/core/stored_enumerator.h"

#include "engine/core/log.h"
#include "engine/core/tell_once.h"

namespace Engine {

bool IsFirstWarningAbout(std::string_view place) {
    static TellOnce told;
    return told.First(place);
}

void WarnOfNoEnumerator(std::string_view place, std::int64_t number, std::string_view fallback) {
    Log::Warning("{} holds {}, which names no value of its kind; it reads as {}.", place, number, fallback);
}

} // namespace Engine
