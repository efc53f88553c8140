/*
 * Asks for the player's location, turns the answer into a GDPR compliance result and passes that
 * to the base class with a country code. Fetch starts the request and LocationAnswered finishes it
 * from the callback.
 */
#include "sdk/dummy/production_consent_platforms.h"

#include "sdk/core/modules/platform_registry.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/user_utils.h"

namespace Tovarin::MarketingSDK::Production::DataCollection {

using Core::DataCollection::GDPRComplianceResult;

void TovarinGDPRPlatform::Fetch() {
    // A fetch before Initialize returns without sending a result, so Initialize has to come first.
    if (!_isInitialized) {
        return;
    }

    Core::SDKLog::Info("TovarinGDPRPlatform - fetch gdpr status", "Fetch");
    Core::Utilities::UserUtils::RequestLocationInfo(
        [self = Engine::Ref(this)](bool gdprApplies, const std::string& countryCode) {
            // The callback holds a Ref, not a bare `this`, and tests it so that an answer for a
            // platform that is gone is dropped.
            if (self) {
                self->LocationAnswered(gdprApplies, countryCode);
            }
        });
}

void TovarinGDPRPlatform::LocationAnswered(bool gdprApplies, const std::string& countryCode) {
    // An answer that the GDPR applies holds even without a country; only a "no" needs one to be told from a failure.
    GDPRComplianceResult result = GDPRComplianceResult::Applies;
    if (!gdprApplies) {
        // With gdprApplies false, "US" gives DoesNotApply and an empty code gives Unknown.
        result = countryCode.empty() ? GDPRComplianceResult::Unknown : GDPRComplianceResult::DoesNotApply;
    }

    Core::SDKLog::Info("TovarinGDPRPlatform - GDPR Status - " + Engine::EnumName(result), "Fetch");
    SendGdprComplianceResult(result, countryCode.empty() ? UnknownCountryCode : countryCode);
}

void RegisterConsentPlatforms() {
    Core::PlatformRegistry::Register<TovarinGDPRPlatform>(
        "com.tovarin.marketingsdk.tovaringdpr", "Tovarin.MarketingSDK.Production.DataCollection.TovarinGDPRPlatform");
    Core::PlatformRegistry::Register<EngineATTPlatform>(
        "com.tovarin.marketingsdk.engineatt", "Tovarin.MarketingSDK.Production.DataCollection.EngineATTPlatform");
}

} // namespace Tovarin::MarketingSDK::Production::DataCollection
