#include "sdk/core/app_group/app_group_manager.h"

#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::AppGroup {

AppGroupManager::AppGroupManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, OneFrame) {
    using namespace Utilities::GenericUtilities;
    _platform = CreatePlatform<AppGroupPlatformBase>(GetModuleClassTypeFromBase<AppGroupPlatformBase>(),
                                                     DummyPlatformTypeName, settings);
}

} // namespace Tovarin::MarketingSDK::Core::AppGroup
