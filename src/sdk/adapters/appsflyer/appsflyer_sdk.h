#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer {

/// The component to which the attribution service delivers its answers, all of them texts.
class AppsflyerConversionEventHandler : public Engine::Component {
public:
    Engine::Event<const std::string&> OnConversionDataSuccess;
    Engine::Event<const std::string&> OnConversionDataFail;
    Engine::Event<const std::string&> OnAppOpenAttribution;
    Engine::Event<const std::string&> OnAppOpenAttributionFailure;

    void onConversionDataSuccess(const std::string& data) const { OnConversionDataSuccess.Raise(data); }
    void onConversionDataFail(const std::string& error) const { OnConversionDataFail.Raise(error); }
    void onAppOpenAttribution(const std::string& data) const { OnAppOpenAttribution.Raise(data); }
    void onAppOpenAttributionFailure(const std::string& error) const { OnAppOpenAttributionFailure.Raise(error); }
};

/// What the attribution adapter expects of its service and of the service's ad-revenue module. Every value in a list of
/// parameters is a text.
class AppsFlyerSdk {
public:
    enum class MediationNetwork {
        AppsFlyerAdRevenueMediationNetworkTypeIronSource = 2,
        AppsFlyerAdRevenueMediationNetworkTypeApplovinMax = 3
    };
    BOOST_DESCRIBE_NESTED_ENUM(MediationNetwork, AppsFlyerAdRevenueMediationNetworkTypeIronSource,
                               AppsFlyerAdRevenueMediationNetworkTypeApplovinMax)

    virtual ~AppsFlyerSdk() = default;

    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         const Engine::Ref<AppsflyerConversionEventHandler>& receiver) = 0;
    virtual void setIsDebug(bool isDebug) = 0;
    virtual void startSDK() = 0;
    virtual void anonymizeUser(bool isAnonymous) = 0;
    virtual void setCustomerUserId(const std::string& userId) = 0;
    virtual std::string getAppsFlyerId() const = 0;
    /// The answer goes to the receiver on the object of that name.
    virtual void getConversionData(const std::string& receiverObjectName) = 0;
    virtual void sendEvent(const std::string& name, const Core::Parameters& values) = 0;

    virtual void startAdRevenue() = 0;
    virtual void setAdRevenueIsDebug(bool isDebug) = 0;
    virtual void logAdRevenue(const std::string& networkName, MediationNetwork mediationNetwork, double revenue,
                              const std::string& currency, const Core::Parameters& additionalParameters) = 0;
};

} // namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer
