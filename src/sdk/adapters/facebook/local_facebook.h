/*
 * Plays the Facebook service by writing its calls to a journal. Init answers on a later frame,
 * with success or failure as the configuration says, and the journal takes lines only while
 * SetAutoLogAppEventsEnabled has it switched on, so that switch has to come before the calls that
 * should be kept.
 */
#pragma once

#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/facebook/facebook_sdk.h"

namespace Tovarin::MarketingSDK::Production::FacebookCoreModule {

/// Stands in for Facebook's app events, with a journal that follows the switch for automatic logging.
class LocalFacebook : public FacebookSdk {
public:
    explicit LocalFacebook(Adapters::ServicesConfig::Analytics config) : _config(config) {}

    void Init(std::function<void()> onComplete) override {
        Adapters::AnswerLater([this, onComplete = std::move(onComplete)] {
            // Set before the callback, which gets no result and reads IsInitialized() to learn how
            // the start went.
            _isInitialized = !_config.failStart;
            onComplete();
        });
    }

    bool IsInitialized() const override { return _isInitialized; }
    void ActivateApp() override { _journal.Write("ActivateApp"); }

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Core::Parameters& parameters) override {
        Core::Parameters arguments = {{"name", name}};
        // An event without a value gets no "valueToSum" at all, which keeps it apart from one
        // whose value is 0.
        if (valueToSum) {
            arguments.emplace_back("valueToSum", *valueToSum);
        }
        _journal.Write("LogAppEvent", arguments, parameters);
    }

    void SetAutoLogAppEventsEnabled(bool isEnabled) override { _journal.SetCollecting(isEnabled); }
    void SetAdvertiserIDCollectionEnabled(bool) override {}
    void SetAdvertiserTrackingEnabled(bool) override {}

private:
    Adapters::ServicesConfig::Analytics _config;
    Adapters::Journal _journal{"facebook"};
    bool _isInitialized = false;
};

} // namespace Tovarin::MarketingSDK::Production::FacebookCoreModule
