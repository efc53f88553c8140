#pragma once

namespace Tovarin::Ventrix {

namespace Constants {

inline constexpr const char* CACHE_DIR = "VentrixCache";
/// Within the data folder.
inline constexpr const char* EVENT_CACHE_DIR = "VentrixCache/Events";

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
