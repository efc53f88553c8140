#pragma once

#include "sdk/core/common_types.h"
#include "sdk/core/log_masking.h"

#include <fmt/format.h>

#include <exception>

namespace Tovarin::MarketingSDK::Core::SDKLog {

// The SDK's log; any thread may write. `tag` names the calling operation. Every line is masked (log_masking.h).

/// The level until the settings set one.
inline constexpr Core::LogLevel StartLevel = Core::LogLevel::Error;

Core::LogLevel LogLevel();
/// `force` has no effect.
void SetLogLevel(Core::LogLevel level, bool force = false);
/// Whether lines of this level are written; for messages that are costly to put together.
bool IsEnabled(Core::LogLevel level);

void Error(std::string_view message, std::string_view tag);
void Warning(std::string_view message, std::string_view tag);
void Warning(const std::exception& failure, std::string_view tag);
void Info(std::string_view message, std::string_view tag);
void Debug(std::string_view message, std::string_view tag);
/// Written at every level.
void Editor(std::string_view message, std::string_view tag);
void Exception(const std::exception& failure, std::string_view tag);

/// "[Tovarin-INFO] [Fr:14:05:09] message | tag", with the local time.
std::string Format(std::string_view tag, std::string_view levelWord, std::string_view message);

} // namespace Tovarin::MarketingSDK::Core::SDKLog
