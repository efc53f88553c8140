/*
 * Picks the analytics platform when the manager is built, then passes on the start and later
 * changes of the data sharing choice.
 */
#include "sdk/core/ventrix/ventrix_manager.h"

#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::Ventrix {

VentrixManager::VentrixManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, OneFrame) {
    using namespace Utilities::GenericUtilities;
    const PlatformType* type = GetModuleClassType<VentrixPlatformBase>(ModuleType::Analytic, "Ventrix");
    // Must be set before anything else runs, since the other methods use _platform without a
    // check.
    _platform = CreatePlatform<VentrixPlatformBase>(type, DummyPlatformTypeName, monoHandler, settings);
    SDKLog::Info("Ventrix Manager created.", ".ctor");
}

// The platform is told only about data sharing; the first-session details are dropped.
void VentrixManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Ventrix Manager.", "Initialize");
    _platform->Initialize(dataSharable);
}

void VentrixManager::OnDataSharableChanged(bool dataSharable) {
    // Goes through the shared helper instead of calling DataSharableChanged directly.
    ShareIfInitialized(*_platform, dataSharable);
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix
