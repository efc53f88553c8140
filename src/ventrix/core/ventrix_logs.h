#pragma once

#include "engine/core/log.h"
#include "sdk/core/common_types.h"

#include <atomic>

namespace Tovarin::Ventrix {

/// The client's log; any thread may write. A message is an exception or anything that can be formatted, and `tag` names
/// the calling operation.
class VentrixLogs {
public:
    /// Lines count their seconds from `secondsSinceStart` ago.
    static void Init(Sdk::LogLevel level, double secondsSinceStart) {
        const std::chrono::duration<double> age(secondsSinceStart);
        _startTime = Engine::Calendar::Now() - std::chrono::duration_cast<Sdk::TimePoint::duration>(age);
        SetLogLevel(level);
    }

    static void SetLogLevel(Sdk::LogLevel level) { _logLevel = level; }
    /// For messages that are costly to put together.
    static bool IsEnabled(Sdk::LogLevel level) { return _logLevel.load() >= level; }

    static void Error(const auto& message, std::string_view tag) {
        Write(Sdk::LogLevel::Error, Channel::Error, "ERROR", message, tag);
    }
    static void Warning(const auto& message, std::string_view tag) {
        Write(Sdk::LogLevel::Warning, Channel::Warning, "WARNING", message, tag);
    }
    static void Info(const auto& message, std::string_view tag) {
        Write(Sdk::LogLevel::Info, Channel::Info, "INFO", message, tag);
    }
    static void Debug(const auto& message, std::string_view tag) {
        Write(Sdk::LogLevel::Debug, Channel::Info, "DEBUG", message, tag);
    }
    /// Written at every level.
    static void Editor(const auto& message, std::string_view tag) {
        Write(Sdk::LogLevel::None, Channel::Info, "EDITOR", message, tag);
    }

    /// Goes to the engine's log as it is.
    static void Exception(const std::exception& failure, std::string_view /*tag*/) {
        if (IsEnabled(Sdk::LogLevel::Error)) {
            Engine::Log::Write(Channel::Error, failure.what());
        }
    }

private:
    using Channel = Engine::Log::Level;

    template <class Message>
    static void Write(Sdk::LogLevel level, Channel channel, std::string_view word, const Message& message,
                      std::string_view tag) {
        if constexpr (std::derived_from<Message, std::exception>) {
            Write(level, channel, word, message.what(), tag);
        } else if (IsEnabled(level)) {
            const double seconds = std::chrono::duration<double>(Engine::Calendar::Now() - _startTime.load()).count();
            Engine::Log::Write(channel, fmt::format("[Ventrix-{}] [Fr:{}] {} | {}", word, seconds, message, tag));
        }
    }

    static inline std::atomic<Sdk::LogLevel> _logLevel = Sdk::LogLevel::Error;
    static inline std::atomic<Sdk::TimePoint> _startTime;
};

} // namespace Tovarin::Ventrix
