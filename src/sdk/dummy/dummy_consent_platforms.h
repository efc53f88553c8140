#pragma once

#include "sdk/core/data_collection/consent_platforms.h"

namespace Tovarin::MarketingSDK::Dummy::DataCollection {

/// Never knows where the player is.
class DummyGDPRPlatform : public Core::DataCollection::GDPRPlatformBase {
public:
    using GDPRPlatformBase::GDPRPlatformBase;

    void Initialize() override {}
    void Fetch() override {
        SendGdprComplianceResult(Core::DataCollection::GDPRComplianceResult::Unknown, UnknownCountryCode);
    }
};

/// Says at once that there is no tracking authorisation to ask for.
class DummyATTPlatform : public Core::DataCollection::ATTPlatformBase {
public:
    using ATTPlatformBase::ATTPlatformBase;

    void Initialize() override {}
    Core::ATTStatus GetATTStatus() const override { return Core::ATTStatus::NotAvailable; }

    void ShowATTDialogOrGetStatus(std::function<void(Core::ATTStatus)> onComplete) override {
        if (onComplete) {
            onComplete(GetATTStatus());
        }
    }
};

} // namespace Tovarin::MarketingSDK::Dummy::DataCollection
