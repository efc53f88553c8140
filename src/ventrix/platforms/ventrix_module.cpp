#include "ventrix/platforms/ventrix_module.h"

#include "sdk/core/modules/platform_registry.h"
#include "ventrix/platforms/ventrix_analytics_platform.h"
#include "ventrix/platforms/ventrix_platform.h"

namespace Tovarin::Ventrix {

void RegisterVentrixModule() {
    namespace Production = MarketingSDK::Production;

    Sdk::PlatformRegistry::Register<Production::VentrixRelease::VentrixPlatform>(
        ModuleBundle, "Tovarin.MarketingSDK.Production.VentrixRelease.VentrixPlatform");
    Sdk::PlatformRegistry::Register<Production::Analytics::VentrixAnalyticsPlatform>(
        ModuleBundle, "Tovarin.MarketingSDK.Production.Analytics.VentrixAnalyticsPlatform");
}

} // namespace Tovarin::Ventrix
