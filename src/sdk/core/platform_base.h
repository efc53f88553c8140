#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core {

class Settings;

/// How the registry makes a platform of a contract; `Extra` are the constructor's arguments after host and settings.
template <class Contract, class... Extra>
using PlatformFactory =
    std::function<std::unique_ptr<Contract>(const Engine::Ref<Engine::Component>&, Settings&, Extra...)>;

/// What every platform has. A platform is the SDK's way to one outside service: its manager calls the contract's
/// operations, and the platform answers through the contract's protected raisers, on the main thread.
class PlatformBase : public Engine::Tracked {
public:
    PlatformBase(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
        : _monoHandler(monoHandler), _settings(settings) {}

    bool IsInitialized() const { return _isInitialized; }
    /// The full type name under which the platform's class is registered.
    const std::string& TypeName() const { return _typeName; }

protected:
    /// The SDK's entry object, on which the platform starts its routines. It owns the platform.
    Engine::Ref<Engine::Component> _monoHandler;
    Core::Settings& _settings;
    bool _isInitialized = false;

private:
    friend class PlatformRegistry;

    std::string _typeName;
};

/// A platform that announces the end of its start-up.
class AnnouncingPlatformBase : public PlatformBase {
public:
    using PlatformBase::PlatformBase;

    Engine::Event<> OnInitializeFinished;

protected:
    void InitializeFinished() {
        _isInitialized = true;
        OnInitializeFinished.Raise();
    }

    void InitializeFinishedOnce() {
        if (!_isInitialized) {
            InitializeFinished();
        }
    }
};

} // namespace Tovarin::MarketingSDK::Core
