#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace Engine {

/// The engine's log; any thread may write. Lines go to the standard error stream unless a sink takes them.
namespace Log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view message);
/// An empty sink restores the standard error stream. A sink must not write to the log.
void SetSink(Sink sink);
/// How many errors have been written since the program started.
int ErrorCount();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Log

/// An operation cannot go on. Unless a caller catches it, the frame loop logs it and carries on.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// An argument, usually an enumerator, is none of the values that the operation knows.
class ArgumentOutOfRangeError : public Error {
public:
    template <class Value>
    ArgumentOutOfRangeError(std::string_view parameter, Value value)
        : Error("Argument '{}' is out of range: {}", parameter, static_cast<long long>(value)) {}
};

/// Runs `work`; an error that leaves it is logged and goes no further.
template <class Work>
void RunLogged(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        Log::Write(Log::Level::Error, error.what());
    }
}

} // namespace Engine
