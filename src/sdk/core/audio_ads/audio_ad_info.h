/*
 * Holds the vocabulary that the audio-ad manager and its platforms share: formats, banner sizes,
 * outcomes, pause reasons and the record of a served ad.
 */
#pragma once

#include "sdk/core/common_types.h"

#include <memory>

namespace Tovarin::MarketingSDK::Core::AudioAds {

enum class AudioAdFormat { Rewarded, Skippable };
// Boost.Describe knows only the enumerators listed in this macro, so a new one must be added both
// to the enum and here. The same holds for the enums below.
BOOST_DESCRIBE_ENUM(AudioAdFormat, Rewarded, Skippable)

enum class AudioAdBannerSize { None, Medium, Large };
BOOST_DESCRIBE_ENUM(AudioAdBannerSize, None, Medium, Large)

enum class AudioAdRequestResult {
    // Comes first, so a value-initialized result reads as Unknown and not as a success.
    Unknown,
    Finished,
    NoAdAvailable,
    SkippableRequestBelowVolumeThreshold,
    Failed,
    FrequencyCapReached
};
BOOST_DESCRIBE_ENUM(AudioAdRequestResult, Unknown, Finished, NoAdAvailable, SkippableRequestBelowVolumeThreshold,
                    Failed, FrequencyCapReached)

enum class AudioAdPlaybackResult { Unknown, Finished, Skipped, Stopped, Canceled, Failed };
BOOST_DESCRIBE_ENUM(AudioAdPlaybackResult, Unknown, Finished, Skipped, Stopped, Canceled, Failed)

enum class AudioAdPauseReason { Unknown, PhoneVolumeLowered, PhoneMuted, PauseMethodCalled, AppInBackground };
BOOST_DESCRIBE_ENUM(AudioAdPauseReason, Unknown, PhoneVolumeLowered, PhoneMuted, PauseMethodCalled, AppInBackground)

/// An audio ad that the service has served.
struct AudioAdInfo {
    float EstimatedRevenue = 0.0F;
    float EstimatedCpm = 0.0F;
    TimePoint ExpiryTime;
    /// The name of the sound.
    std::string AudioAssetClip;
    float AudioAssetDuration = 0.0F;
};

} // namespace Tovarin::MarketingSDK::Core::AudioAds
