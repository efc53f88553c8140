#pragma once

#include <string>

namespace Engine {

enum class RuntimePlatform { Desktop, Android, IOS };

/// Facts about the machine, its user's locale and the running program.
struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string manufacturer;
    std::string model;
    /// Pixels of the picture's edges that a notch or a system bar covers; none in a window.
    float coveredTop = 0.0F;
    float coveredBottom = 0.0F;

    /// ISO 639 code such as "en".
    std::string language = "en";
    /// ISO 3166 code such as "US"; empty when the locale names no country.
    std::string country;

    /// The program fills in these three at start.
    std::string appName;
    std::string appIdentifier;
    std::string appVersion;

    /// The facts of this machine, found on first use. Change them only while no worker thread runs.
    static DeviceInfo& Current();
};

} // namespace Engine
