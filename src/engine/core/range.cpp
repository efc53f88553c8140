#include "engine/core/range.h"

#include "engine/core/log.h"
#include "engine/core/tell_once.h"

namespace Engine::Range {

void WarnOfHeldValue(std::string_view key, std::string_view source, std::string_view value, std::string_view least,
                     std::string_view most, std::string_view held) {
    // Once for each key and range: a value held again to the same ends is not told again, while one held to ends that
    // the content changed in the run is.
    static TellOnce told;
    if (!told.First(fmt::format("{} in {} to {}", key, least, most))) {
        return;
    }
    Log::Warning("\"{}\" = {} in {} lies outside {} to {}, and is taken as {}.", key, value, source, least, most, held);
}

} // namespace Engine::Range
