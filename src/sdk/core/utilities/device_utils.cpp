/*
 * Answers questions about the device by reading static fields of Android classes, calling the
 * application's package manager through the bridge, and asking the engine about the screen, the
 * platform and the network. The store name is the one answer that is kept: StoreName looks in the
 * stored settings first, asks the package manager only when they hold nothing, and then stores
 * what it got. The other functions keep nothing between calls.
 */
#include "sdk/core/utilities/device_utils.h"

#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::Utilities::DeviceUtils {
namespace {

using Android::ObjectHandle;

constexpr const char* Tag = "DeviceUtils";
constexpr const char* StoreNameCacheKey = "INSTALLED_STORENAME";
// Only read, never written: a name found here is returned as it is and is not copied to the newer
// key.
constexpr const char* OldStoreNameCacheKey = "VENTRIX_STORENAME";
constexpr const char* UnknownStore = "Unknown";
constexpr int FirstApiLevelWithInstallSource = 30;

// Compared whole with the installer's package name; an installer that is not listed gives
// "Unknown".
constexpr std::pair<std::string_view, std::string_view> StoresByInstaller[] = {
    {"com.android.vending", "GooglePlay"},
    {"com.amazon.venezia", "AmazonAppStore"},
    {"com.sec.android.app.samsungapps", "SamsungGalaxyAppsStore"},
    {"com.huawei.appmarket", "HuaweiAppGallery"},
};

int ApiLevel() {
    return CallDeviceInformationMethod<int>(Android::Bridge::VersionClassName, "SDK_INT");
}

// Hands the installer back unchanged, so that a lookup can log an empty result and return it in
// one expression.
std::string NoteIfEmpty(std::string installer, std::string_view what) {
    if (installer.empty()) {
        SDKLog::Info(fmt::format("{} couldn't found", what), Tag);
    }
    return installer;
}

// The package name of the app that installed this one, or an empty string when the system names
// none. An Engine::Error raised on the way is left to FindStoreName.
std::string FindInstaller() {
    const ObjectHandle context = Android::Bridge::ApplicationContext();
    const auto packageName = context->Call<std::string>("getPackageName");
    SDKLog::Info("PackageName - " + packageName, Tag);
    SDKLog::Info(fmt::format("API_LEVEL - {}", ApiLevel()), Tag);

    const auto packages = context->Call<ObjectHandle>("getPackageManager");
    if (!packages) {
        return {};
    }
    // Android offers getInstallSourceInfo from API level 30 on, so a device at level 29 is asked
    // through getInstallerPackageName instead.
    if (ApiLevel() < FirstApiLevelWithInstallSource) {
        return NoteIfEmpty(packages->Call<std::string>("getInstallerPackageName", {packageName}),
                           "InstallerPackageName");
    }

    const auto source = packages->Call<ObjectHandle>("getInstallSourceInfo", {packageName});
    if (!source) {
        return NoteIfEmpty({}, "InstallSourceInfo");
    }
    return NoteIfEmpty(source->Call<std::string>("getInstallingPackageName"), "InstallingPackageName");
}

std::string FindStoreName() {
    std::string installer;
    try {
        installer = FindInstaller();
    } catch (const Engine::Error&) {
        // A failed lookup counts as an unknown store, just like an installer missing from the
        // table.
        return UnknownStore;
    }

    SDKLog::Info("Installer Name - " + installer, Tag);
    for (const auto& [package, store] : StoresByInstaller) {
        if (installer == package) {
            return std::string(store);
        }
    }
    return UnknownStore;
}

} // namespace

std::string GetDevicePlatform() {
    return "android";
}

std::string GetRuntimePlatform() {
    switch (Engine::DeviceInfo::Current().platform) {
    case Engine::RuntimePlatform::Android: return "android";
    case Engine::RuntimePlatform::IOS: return "ios";
    default: return "editor";
    }
}

std::string StoreName() {
    // The newer key is tried first, so its name wins when both are stored.
    for (const char* key : {StoreNameCacheKey, OldStoreNameCacheKey}) {
        if (std::string stored = Engine::StoredSettings::GetString(key); !stored.empty()) {
            return stored;
        }
    }

    std::string name = FindStoreName();
    // "Unknown" is stored as well, so a lookup that failed once is not repeated while the setting
    // remains.
    Engine::StoredSettings::SetString(StoreNameCacheKey, name);
    return name;
}

std::string OperatingSystemVersion() {
    return "Android API " + GetOSVersionNumber();
}

std::string GetOSVersionNumber() {
    return std::to_string(ApiLevel());
}

std::string Manufacturer() {
    return CallDeviceInformationMethod<std::string>(Android::Bridge::BuildClassName, "MANUFACTURER");
}

std::string Model() {
    return CallDeviceInformationMethod<std::string>(Android::Bridge::BuildClassName, "MODEL");
}

std::string GetResolution() {
    const int width = Engine::RoundToInt(Engine::Screen::Width());
    const int height = Engine::RoundToInt(Engine::Screen::Height());
    // Ordering the sides gives the same text whether the device is held upright or on its side.
    return fmt::format("{}x{}", std::max(width, height), std::min(width, height));
}

bool HasBottomSafeArea() {
    return Engine::DeviceInfo::Current().coveredTop > 0.0F;
}

std::string GetConnectivity() {
    switch (Engine::Reachability::Current()) {
    case NetworkReachability::ViaLocalAreaNetwork: return "Wifi";
    case NetworkReachability::ViaCarrierDataNetwork: return "Network";
    case NetworkReachability::NotReachable: return "Offline";
    }
    // Reached only by a value outside the three named above.
    return "Unknown";
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::DeviceUtils
