#pragma once

#include "engine/scene/component.h"
#include "sdk/core/core_controller_base.h"
#include "sdk/core/native/review_manager.h"

namespace Tovarin::MarketingSDK::Core::Native {

/// The contract of what only the device's system can show.
class NativePlatformBase {
public:
    explicit NativePlatformBase(const Engine::Ref<Engine::Component>& monoHandler) : _monoHandler(monoHandler) {}
    virtual ~NativePlatformBase() = default;

    virtual void ShowRateUsPopup() = 0;

protected:
    Engine::Ref<Engine::Component> _monoHandler;
};

/// Runs the two steps of the store's review prompt, and logs the one that fails.
class AndroidNativePlatform : public NativePlatformBase {
public:
    using NativePlatformBase::NativePlatformBase;

    void ShowRateUsPopup() override;

private:
    Engine::Routine RequestReviewFlow();

    std::shared_ptr<ReviewManager> _reviewManager = ReviewManager::Current();
};

/// For a system without a review prompt.
class DummyNativePlatform : public NativePlatformBase {
public:
    using NativePlatformBase::NativePlatformBase;

    void ShowRateUsPopup() override {}
};

/// The game's way to the store's review prompt. Whether the player rated is never known.
class NativeController : public CoreControllerBase {
public:
    explicit NativeController(const Engine::Ref<Engine::Component>& monoHandler)
        : _nativePlatform(std::make_unique<AndroidNativePlatform>(monoHandler)) {}

    void ShowRateUsPopup() { _nativePlatform->ShowRateUsPopup(); }

private:
    std::unique_ptr<NativePlatformBase> _nativePlatform;
};

} // namespace Tovarin::MarketingSDK::Core::Native
