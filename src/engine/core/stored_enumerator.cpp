#include "engine/core/stored_enumerator.h"

#include "engine/core/log.h"

#include <mutex>
#include <set>

namespace Engine {

bool IsFirstWarningAbout(std::string_view place) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> warned;
    const std::scoped_lock guard(lock);
    return warned.emplace(place).second;
}

void WarnOfNoEnumerator(std::string_view place, std::int64_t number, std::string_view fallback) {
    Log::Warning("{} holds {}, which names no value of its kind; it reads as {}.", place, number, fallback);
}

} // namespace Engine
