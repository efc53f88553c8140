#pragma once

#include "sdk/dummy/dummy_consent_platforms.h"

namespace Tovarin::MarketingSDK::Production::DataCollection {

/// Turns the answer of our consent-region server into a compliance result.
class TovarinGDPRPlatform : public Core::DataCollection::GDPRPlatformBase {
public:
    using GDPRPlatformBase::GDPRPlatformBase;

    void Initialize() override { _isInitialized = true; }
    void Fetch() override;

private:
    void LocationAnswered(bool gdprApplies, const std::string& countryCode);
};

/// The system's tracking authorisation. This system has none, so it answers as the dummy does.
class EngineATTPlatform : public Dummy::DataCollection::DummyATTPlatform {
public:
    using DummyATTPlatform::DummyATTPlatform;
};

/// Adds both to the platform registry. They are used whatever modules the settings select.
void RegisterConsentPlatforms();

} // namespace Tovarin::MarketingSDK::Production::DataCollection
