/*
 * Plays the part of the GameAnalytics service by writing each call to a journal, without sending
 * anything itself. The journal collects only while the service has started and submission is
 * enabled, and both Initialize and the switch bring that state up to date.
 */
#pragma once

#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/gameanalytics/game_analytics_sdk.h"

namespace Tovarin::MarketingSDK::Production::Analytics {

/// Stands in for GameAnalytics, with a journal that follows the switch for event submission.
class LocalGameAnalytics : public GameAnalyticsSdk {
public:
    // Adds the Android entry at once, so that the adapter finds a place for its build and
    // Initialize can rely on `front()`.
    LocalGameAnalytics(Adapters::ServicesConfig::Analytics config, Settings::Platform android) : _config(config) {
        settings.platforms.push_back(std::move(android));
    }

    void AddComponentTo(Engine::SceneObject&) override {}

    void Initialize() override {
        // With `failStart` set, the service stays unstarted and the journal stays shut, yet the
        // call returns as usual.
        _isStarted = !_config.failStart;
        // The switch may have been set before the start, when it could not open the journal.
        // Setting it again applies the remembered choice, and it has to come before the first
        // Write.
        SetEnabledEventSubmission(_isSubmissionEnabled);
        _journal.Write("Initialize", {{"build", settings.platforms.front().build}});
    }

    void SetEnabledEventSubmission(bool isEnabled) override {
        _isSubmissionEnabled = isEnabled;
        // Remembers the choice even when the journal cannot open yet: enabled before the start
        // gives false here, and Initialize then turns it to true.
        _journal.SetCollecting(_isStarted && isEnabled);
    }

    void SetCustomId(const std::string& userId) override { _journal.WriteUserId(userId); }

    void NewDesignEvent(const std::string& eventId, std::optional<float> value,
                        const Core::Parameters& customFields) override {
        Core::Parameters arguments = {{"eventId", eventId}};
        // An event without a value has no "value" entry, which keeps it apart from a value of 0.
        if (value) {
            arguments.emplace_back("value", *value);
        }
        _journal.Write("NewDesignEvent", arguments, customFields);
    }

    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override {
        _journal.Write("NewProgressionEvent", {{"status", Engine::EnumName(status)}, {"progression", progression}});
    }

    void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName, const std::string& placement,
                    std::optional<NoAdReason> noAdReason) override {
        Core::Parameters arguments = {{"action", Engine::EnumName(action)},
                                      {"adType", Engine::EnumName(adType)},
                                      {"sdkName", sdkName},
                                      {"placement", placement}};
        if (noAdReason) {
            arguments.emplace_back("noAdReason", Engine::EnumName(*noAdReason));
        }
        _journal.Write("NewAdEvent", arguments);
    }

private:
    Adapters::ServicesConfig::Analytics _config;
    Adapters::Journal _journal{"gameanalytics"};
    bool _isStarted = false;
    bool _isSubmissionEnabled = true;
};

} // namespace Tovarin::MarketingSDK::Production::Analytics
