#pragma once

#include <string>

namespace Engine {

enum class RuntimePlatform { Desktop, Android, IOS };

/// Facts about the machine, its user's locale and the running program.
struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string systemName;
    std::string systemVersion;
    std::string manufacturer;
    std::string model;
    int memoryMegabytes = 0;
    int processorCount = 0;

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
