#pragma once

#include "sdk/core/android/android_bridge.h"

namespace Tovarin::MarketingSDK::Core::Utilities::DeviceUtils {

// Facts about the device, in the words that the back end expects. Main thread only.

/// What IPAddress holds until the analytics client has learnt the address.
inline constexpr std::string_view UnknownIPAddress = "0.0.0.0";
/// The client's public address, once the analytics client has learnt it.
inline std::string IPAddress{UnknownIPAddress};

/// The platform whose back end serves this build: always "android".
std::string GetDevicePlatform();
/// "android", "ios", or "editor" anywhere else.
std::string GetRuntimePlatform();

/// "GooglePlay", "AmazonAppStore", "SamsungGalaxyAppsStore", "HuaweiAppGallery" or "Unknown"; looked up once for each
/// installation.
std::string StoreName();

/// "Android API 33".
std::string OperatingSystemVersion();
std::string GetOSVersionNumber();
std::string Manufacturer();
std::string Model();

/// The longer side first: "2400x1080".
std::string GetResolution();
/// Whether the safe area ends below the top of the screen.
bool HasBottomSafeArea();

/// "Wifi", "Network", "Offline" or "Unknown".
std::string GetConnectivity();

/// A static field of a device class.
template <class T>
T CallDeviceInformationMethod(std::string_view className, std::string_view field) {
    return Android::Bridge::FindClass(className)->Get<T>(field);
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::DeviceUtils
