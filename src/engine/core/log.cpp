/*
 * Passes messages one at a time to the sink, or to the standard error stream without one, and
 * counts errors.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine::Log {

namespace {
std::mutex writing;
Sink currentSink;
std::atomic<int> errorCount = 0;

const char* Prefix(Level level) {
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: break;
    }
    return "error";
}
} // namespace

void Write(Level level, std::string_view message) {
    if (level == Level::Error) {
        ++errorCount;
    }
    // Held while the sink runs, so a sink that logged would lock this mutex twice, and SetSink
    // waits for a message in progress.
    const std::lock_guard lock(writing);
    if (currentSink) {
        currentSink(level, message);
    } else {
        // Unlike fmt::print, this does not throw when the stream has been closed under us.
        std::fputs(fmt::format("{}: {}\n", Prefix(level), message).c_str(), stderr);
    }
}

void SetSink(Sink sink) {
    const std::lock_guard lock(writing);
    currentSink = std::move(sink);
}

int ErrorCount() {
    return errorCount;
}

} // namespace Engine::Log
