/*
 * Logs that a value was taken as another, once per key in a run; later warnings for that key are
 * dropped, whatever their source or range.
 */
#include "engine/core/bounds.h"

#include "engine/core/log.h"

#include <mutex>
#include <set>
#include <string>

namespace Engine::Bounds {

void WarnOfHeldValue(std::string_view key, std::string_view source, std::string_view value, std::string_view least,
                     std::string_view most, std::string_view held) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> warnedKeys;
    {
        // Guards the set alone and is released before the log is written.
        const std::scoped_lock guard(lock);
        if (!warnedKeys.emplace(key).second) {
            return;
        }
    }
    Log::Warning("\"{}\" = {} in {} lies outside {} to {}, and is taken as {}.", key, value, source, least, most, held);
}

} // namespace Engine::Bounds
