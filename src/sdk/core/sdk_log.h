#pragma once

#include "sdk/core/common_types.h"

#include <fmt/format.h>

#include <exception>

namespace Tovarin::MarketingSDK::Core::SDKLog {

// The SDK's log; any thread may write. `tag` names the calling operation.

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

/// What stands in a log line in place of a secret.
inline constexpr std::string_view Masked = "***";

/// A URL or body fit for the log: every UUID is masked, and so is the value of every query or JSON key that names a
/// token, a secret, a user id or an advertising id.
std::string Mask(std::string_view text);
/// The same for a value whose key is known.
std::string MaskValue(std::string_view key, std::string_view value);

} // namespace Tovarin::MarketingSDK::Core::SDKLog
