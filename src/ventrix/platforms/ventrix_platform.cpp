#include "ventrix/platforms/ventrix_platform.h"

#include "engine/scene/scene.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Production::VentrixRelease {

VentrixPlatform::VentrixPlatform(const Engine::Ref<Engine::Component>& monoHandler, Sdk::Settings& settings)
    : VentrixPlatformBase(monoHandler, settings) {
    if (settings.isActiveVentrix && !Engine::Scene::FindFirst<Client>()) {
        Engine::SceneObject::Create("Ventrix")->Add<Client>();
    }
}

void VentrixPlatform::Initialize(bool dataSharable) {
    _dataSharable = dataSharable;
    _isInitialized = true;
    Sdk::SDKLog::Info("Ventrix initializing.", "Initialize");
}

} // namespace Tovarin::MarketingSDK::Production::VentrixRelease
