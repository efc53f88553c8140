/*
 * Tests, masks, stamps and forwards the SDK's log lines to the engine's log. The entry points for
 * text pass a level, an engine channel and a level word to Write, which compares the level with
 * one shared threshold before it builds the line. Exception makes the same test but builds its own
 * line.
 */
#include "sdk/core/sdk_log.h"

#include "engine/core/log.h"

#include <atomic>

namespace Tovarin::MarketingSDK::Core::SDKLog {
namespace {

using Channel = Engine::Log::Level;

// Atomic, so a level set on one thread while another logs is no data race; the next test sees the
// new value.
std::atomic<Core::LogLevel> threshold = StartLevel;

void Write(Core::LogLevel level, Channel channel, std::string_view word, std::string_view message,
           std::string_view tag) {
    // Tested first, so a suppressed line costs no masking, clock reading or formatting.
    if (IsEnabled(level)) {
        Engine::Log::Write(channel, Format(tag, word, Mask(message)));
    }
}

} // namespace

Core::LogLevel LogLevel() {
    return threshold;
}

void SetLogLevel(Core::LogLevel level, bool /*force*/) {
    threshold = level;
}

bool IsEnabled(Core::LogLevel level) {
    // Relies on the enum's order: a threshold lets through its own level and those with lower
    // values.
    return threshold.load() >= level;
}

void Error(std::string_view message, std::string_view tag) {
    Write(Core::LogLevel::Error, Channel::Error, "ERROR", message, tag);
}

void Warning(std::string_view message, std::string_view tag) {
    Write(Core::LogLevel::Warning, Channel::Warning, "WARNING", message, tag);
}

void Warning(const std::exception& failure, std::string_view tag) {
    Warning(failure.what(), tag);
}

void Info(std::string_view message, std::string_view tag) {
    Write(Core::LogLevel::Info, Channel::Info, "INFO", message, tag);
}

void Debug(std::string_view message, std::string_view tag) {
    Write(Core::LogLevel::Debug, Channel::Info, "DEBUG", message, tag);
}

void Editor(std::string_view message, std::string_view tag) {
    // None passes the test at every threshold only while it stays the lowest value of the enum.
    Write(Core::LogLevel::None, Channel::Info, "EDITOR", message, tag);
}

void Exception(const std::exception& failure, std::string_view tag) {
    if (IsEnabled(Core::LogLevel::Error)) {
        // Does not go through Format, so this line carries neither level word nor time.
        Engine::Log::Error("{} | {}", Mask(failure.what()), tag);
    }
}

std::string Format(std::string_view tag, std::string_view levelWord, std::string_view message) {
    const Engine::Calendar::DateTime now = Engine::Calendar::ToLocal();
    return fmt::format("[Tovarin-{}] [Fr:{:02}:{:02}:{:02}] {} | {}", levelWord, now.hour, now.minute, now.second,
                       message, tag);
}

} // namespace Tovarin::MarketingSDK::Core::SDKLog
