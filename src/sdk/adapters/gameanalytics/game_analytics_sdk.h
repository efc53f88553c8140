/*
 * Sets out the interface through which the adapter talks to GameAnalytics, so that the service can
 * be replaced by a local one. The adapter fills in `settings`, attaches a component and sets the
 * submission switch, then calls Initialize, and after that sends its events through the three
 * New... methods.
 */
#pragma once

#include "engine/platform/device_info.h"
#include "sdk/core/common_types.h"

namespace Engine {
class SceneObject;
}

namespace Tovarin::MarketingSDK::Production::Analytics {

/// What the GameAnalytics adapter expects of its service.
class GameAnalyticsSdk {
public:
    enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdType { RewardedVideo = 2, Interstitial = 4, Banner = 6 };
    enum class NoAdReason { Undefined, Unknown, Offline, NoFill, InternalError };
    enum class ProgressionStatus { Undefined, Start, Complete, Fail };
    // Boost.Describe knows only the names in these lists, so a new enumerator has to be added both
    // to its enum and to its list.
    BOOST_DESCRIBE_NESTED_ENUM(AdAction, Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded)
    BOOST_DESCRIBE_NESTED_ENUM(AdType, RewardedVideo, Interstitial, Banner)
    BOOST_DESCRIBE_NESTED_ENUM(NoAdReason, Undefined, Unknown, Offline, NoFill, InternalError)
    BOOST_DESCRIBE_NESTED_ENUM(ProgressionStatus, Undefined, Start, Complete, Fail)

    /// The service's own settings, from which it takes its keys.
    struct Settings {
        struct Platform {
            Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
            std::string gameKey;
            std::string secretKey;
            // Filled in by the adapter's SetBuildVersion, for the Android entry only.
            std::string build;
        };

        std::vector<Platform> platforms;
        // Turned off once an Android entry has been given its own build.
        bool UsePlayerSettingsBuildNumber = true;
    };

    // Open to change from outside: the adapter writes the build here before it calls Initialize.
    Settings settings;

    virtual ~GameAnalyticsSdk() = default;

    /// Gives the service the component that it runs on.
    virtual void AddComponentTo(Engine::SceneObject& host) = 0;
    virtual void Initialize() = 0;
    virtual void SetEnabledEventSubmission(bool isEnabled) = 0;
    virtual void SetCustomId(const std::string& userId) = 0;

    /// Custom fields are never merged with the service's global ones.
    virtual void NewDesignEvent(const std::string& eventId, std::optional<float> value,
                                const Core::Parameters& customFields) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    // The reason is empty unless the event tells of a failed show.
    virtual void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName, const std::string& placement,
                            std::optional<NoAdReason> noAdReason) = 0;
};

} // namespace Tovarin::MarketingSDK::Production::Analytics
