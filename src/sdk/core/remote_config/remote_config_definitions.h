#pragma once

#include "engine/core/range.h"
#include "engine/core/reflection.h"

#include <limits>
#include <typeindex>

namespace Tovarin::MarketingSDK::Core {

namespace Notification {
class NotificationPeriodTime;
}

/// The SDK's own remote values.
struct MarketingSDKRemoteConfigs {
    static constexpr std::size_t MostFactors = 100;
    /// The conversion value that the factors add up to is at most 63.
    static constexpr double LargestFactor = 63.0;
    static constexpr Engine::Range::Of Ranges[] = {
        // The ad managers refuse a negative cooldown.
        {"InterstitialCooldown", 0, std::numeric_limits<int>::max()},
        {"BannerConversionValueFactors", 0.0, LargestFactor, 1, MostFactors},
        {"InterstitialConversionValueFactors", 0.0, LargestFactor, 1, MostFactors},
        {"RewardedConversionValueFactors", 0.0, LargestFactor, 1, MostFactors},
    };

    /// In seconds.
    static inline int InterstitialCooldown = 30;
    static inline std::string ExperimentID;

    /// What the first, second, ... impression adds to the conversion value.
    static inline std::vector<float> BannerConversionValueFactors = {
        0.2F,  0.15F, 0.1F,  0.09F, 0.08F, 0.07F, 0.07F, 0.06F, 0.05F, 0.05F, 0.04F,
        0.04F, 0.03F, 0.03F, 0.03F, 0.03F, 0.02F, 0.02F, 0.02F, 0.02F, 0.02F, 0.01F};
    static inline std::vector<float> InterstitialConversionValueFactors = {
        3.0F,  2.85F, 2.71F, 2.57F, 2.44F, 2.32F, 2.21F, 2.1F,  1.99F, 1.89F, 1.8F,
        1.71F, 1.62F, 1.54F, 1.46F, 1.39F, 1.32F, 1.25F, 1.19F, 1.13F, 1.08F, 1.02F};
    static inline std::vector<float> RewardedConversionValueFactors = {
        3.5F, 3.33F, 3.16F, 3.0F,  2.85F, 2.71F, 2.57F, 2.44F, 2.32F, 2.21F, 2.1F,  1.99F, 1.89F,
        1.8F, 1.71F, 1.62F, 1.54F, 1.46F, 1.39F, 1.32F, 1.25F, 1.19F, 1.13F, 1.08F, 1.02F};
};
BOOST_DESCRIBE_STRUCT(MarketingSDKRemoteConfigs, (),
                      (InterstitialCooldown, ExperimentID, BannerConversionValueFactors,
                       InterstitialConversionValueFactors, RewardedConversionValueFactors))

/// The quiet hours of notifications as remote values. Their defaults are the settings' own.
struct NotificationRemoteConfigs {
    static constexpr double HoursPerDay = 24.0;
    static constexpr int MostDelayedNotifications = 100;
    static constexpr Engine::Range::Of Ranges[] = {{"NotificationAddTime", 0.0, HoursPerDay},
                                                   {"MaxDelayedNotificationCount", 0, MostDelayedNotifications}};

    static inline std::string NotificationEndTime;
    static inline std::string NotificationStartTime;
    static inline float NotificationAddTime = 0.0F;
    static inline int MaxDelayedNotificationCount = 0;

    static void CopyFrom(const Notification::NotificationPeriodTime& period);
    static void CopyTo(Notification::NotificationPeriodTime& period);
};
BOOST_DESCRIBE_STRUCT(NotificationRemoteConfigs, (),
                      (NotificationEndTime, NotificationStartTime, NotificationAddTime, MaxDelayedNotificationCount))

/// Holds the SDK's own remote values to what the SDK can work with (see RemoteValueBounds). Run once the defaults of
/// the notification values have been taken from the settings.
void BoundSdkRemoteValues();

/// The classes whose described static fields are remote values: a field's name is the key, and its initial value the
/// default. The SDK's two classes come first; the program registers the game's before the entry object wakes.
class RemoteConfigDefinitions {
public:
    /// Registering a class again changes nothing.
    template <Engine::DescribedClass Definition>
    static void Register() {
        Add(typeid(Definition), Engine::StaticFieldsOf<Definition>());
    }

    static std::vector<Engine::Field> Fields();

    /// Gives every remote value its default again, as a new process starts. The first call only remembers the SDK's
    /// own defaults, so it comes before any launch.
    static void RestoreDefaults();

private:
    static void Add(std::type_index definition, std::vector<Engine::Field> fields);
    static void Remember(const std::vector<Engine::Field>& fields);

    static inline std::vector<std::pair<std::type_index, std::vector<Engine::Field>>> _definitions;
    /// Each value as it was when its class was registered.
    static inline std::vector<std::function<void()>> _defaults;
};

} // namespace Tovarin::MarketingSDK::Core
