/*
 * Calls from the attribution adapter end here as journal lines or as a conversion answer posted to
 * the receiver. initSDK only stores that receiver; startSDK opens the journal and posts the first
 * answer, and getConversionData can post it again. The started and anonymous flags together decide
 * whether the journal collects, so startSDK and anonymizeUser may come in either order. initSDK
 * has to come before startSDK, because the posted answer goes through the stored receiver.
 */
#pragma once

#include "engine/scene/scene_object.h"
#include "sdk/adapters/appsflyer/appsflyer_sdk.h"
#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/common/stand_in.h"

namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer {

/// Stands in for the attribution service. It keeps a journal from its start on, unless the user is anonymous, and
/// answers with the configured conversion data.
class LocalAppsFlyer : public AppsFlyerSdk {
public:
    explicit LocalAppsFlyer(Adapters::ServicesConfig::Attribution config) : _config(std::move(config)) {}

    void initSDK(const std::string&, const std::string&,
                 const Engine::Ref<AppsflyerConversionEventHandler>& receiver) override {
        _receiver = receiver;
    }

    void startSDK() override {
        _isStarted = true;
        // Must precede the first write, since the journal drops lines while it is not collecting.
        // For a user already made anonymous it stays off, and only the conversion answer goes out.
        _journal.SetCollecting(!_isAnonymous);
        _journal.Write("startSDK");
        DeliverConversionData();
    }

    void anonymizeUser(bool isAnonymous) override {
        _isAnonymous = isAnonymous;
        // Before the start this is false whatever the argument; the flag kept above then takes
        // effect in startSDK.
        _journal.SetCollecting(_isStarted && !isAnonymous);
    }

    void setCustomerUserId(const std::string& userId) override { _journal.WriteUserId(userId); }
    std::string getAppsFlyerId() const override { return Adapters::InstallationValue("LocalAppsFlyer_InstallId"); }

    void getConversionData(const std::string& receiverObjectName) override {
        // A request that names another object gets no answer, not even a failure.
        if (_receiver && _receiver->Object()->name == receiverObjectName) {
            DeliverConversionData();
        }
    }

    void sendEvent(const std::string& name, const Core::Parameters& values) override {
        _journal.Write("sendEvent", {{"name", name}}, values);
    }

    void logAdRevenue(const std::string& networkName, MediationNetwork mediationNetwork, double revenue,
                      const std::string& currency, const Core::Parameters& additionalParameters) override {
        _journal.Write("logAdRevenue",
                       {{"network", networkName},
                        {"mediationNetwork", static_cast<int>(mediationNetwork)},
                        {"revenue", revenue},
                        {"currency", currency}},
                       additionalParameters);
    }

    void setIsDebug(bool) override {}
    void startAdRevenue() override {}
    void setAdRevenueIsDebug(bool) override {}

private:
    void DeliverConversionData() {
        // The configuration and the receiver are read when the posted task runs, not when it is
        // queued.
        Adapters::AnswerLater([this] {
            if (_config.failConversion) {
                _receiver->onConversionDataFail("services.json lets the request fail");
            } else {
                _receiver->onConversionDataSuccess(_config.conversionData);
            }
        });
    }

    Adapters::ServicesConfig::Attribution _config;
    Adapters::Journal _journal{"appsflyer"};
    Engine::Ref<AppsflyerConversionEventHandler> _receiver;
    bool _isStarted = false;
    bool _isAnonymous = false;
};

} // namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer
