#pragma once

#include <filesystem>

namespace Tovarin::Ventrix {

namespace Constants {

/// Within the data folder.
inline constexpr const char* CACHE_DIR = "VentrixCache";
/// Within the cache folder.
inline constexpr const char* EVENTS_DIR = "Events";
/// Within the data folder.
inline const std::filesystem::path EVENT_CACHE_DIR = std::filesystem::path(CACHE_DIR) / EVENTS_DIR;

inline constexpr const char* SESSION_COUNT_CACHE_KEY = "VENTRIX_SESSIONCOUNT";
inline constexpr const char* LAUNCH_COUNT_CACHE_KEY = "VENTRIX_LAUNCHCOUNT";
inline constexpr const char* USERNAME_CACHE_KEY = "VENTRIX_USERNAME";

} // namespace Constants

namespace Enums {

enum class InitializationStatus { None, InProgress, Successful, Failed };

/// Which configuration server is asked.
enum class Environment { Development, Production };

} // namespace Enums

} // namespace Tovarin::Ventrix
