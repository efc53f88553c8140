#pragma once

#include "sdk/core/android/android_bridge.h"

namespace Tovarin::MarketingSDK::Core::Android {

using ClassTable = std::map<std::string, ObjectHandle, std::less<>>;

/// The phone's classes as a desktop answers them: no store installed the game, ad tracking is limited, notifications
/// are allowed, and the key-value plug-in keeps its values in the stored settings.
ClassTable MakeDesktopClasses();

} // namespace Tovarin::MarketingSDK::Core::Android
