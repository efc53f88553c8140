#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::DataCollection {

enum class GDPRComplianceResult { Unknown, Applies, DoesNotApply };
BOOST_DESCRIBE_ENUM(GDPRComplianceResult, Unknown, Applies, DoesNotApply)

/// The contract of the service that says whether the GDPR applies where the player is. Every fetch ends in one result.
class GDPRPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<GDPRPlatformBase>;
    using PlatformBase::PlatformBase;

    /// Goes with the result Unknown.
    static constexpr const char* UnknownCountryCode = "ZZ";

    Engine::Event<GDPRComplianceResult, const std::string& /*countryCode*/> OnGDPRComplianceResult;

    virtual void Initialize() = 0;
    virtual void Fetch() = 0;

protected:
    void SendGdprComplianceResult(GDPRComplianceResult result, const std::string& countryCode) {
        OnGDPRComplianceResult.Raise(result, countryCode);
    }
};

/// The contract of the system's app-tracking authorisation.
class ATTPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<ATTPlatformBase>;
    using PlatformBase::PlatformBase;

    Engine::Event<ATTStatus> OnATTStatus;

    virtual void Initialize() = 0;
    virtual ATTStatus GetATTStatus() const = 0;
    virtual void ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> onComplete) = 0;
};

} // namespace Tovarin::MarketingSDK::Core::DataCollection
