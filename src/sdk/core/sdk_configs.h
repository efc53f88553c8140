/*
 * Gathers the identifiers, keys and addresses for outside services in one plain struct of strings,
 * and describes its members to Boost.Describe so that code can walk them by name. The struct
 * checks nothing itself: a member that nobody sets is simply an empty string.
 */
#pragma once

#include "engine/core/reflection.h"

namespace Tovarin::MarketingSDK::Core {

/// What each outside service knows this game by. An adapter looks at its own entries only.
struct SDKConfigs {
    std::string GameID;
    std::string PublisherName;
    std::string IOSAppId;

    // One token for the app and a separate one for each event; the ad events are split by format.
    std::string AdjustAppToken;
    std::string AdjustInterstitialClickEvent;
    std::string AdjustInterstitialImpressionEvent;
    std::string AdjustInterstitialMissedOpportunityEvent;
    std::string AdjustRewardedImpressionEvent;
    std::string AdjustRewardedMissedOpportunityEvent;
    std::string AdjustBannerImpressionEvent;
    // The key is shared by both systems, while the app is identified separately on Android and
    // iOS.
    std::string AppsflyerDevKey;
    std::string AppsflyerAndroidAppID;
    std::string AppsflyerIOSAppID;

    // One key serves both systems, but ad units are split by system and format: banner,
    // interstitial and rewarded on each, six in all.
    std::string ApplovinMaxSdkKey;
    std::string AppLovinAndroidBannerAdUnitId;
    std::string AppLovinAndroidInterstitialAdUnitId;
    std::string AppLovinAndroidRewardedVideoAdUnitId;
    std::string AppLovinIOSBannerAdUnitId;
    std::string AppLovinIOSInterstitialAdUnitId;
    std::string AppLovinIOSRewardedVideoAdUnitId;
    std::string IronSourceAndroidAppId;
    std::string IronSourceIOSAppId;
    // Each system has an app id with a banner and an interstitial slot; there is no entry for a
    // rewarded slot.
    std::string AmazonAndroidAppId;
    std::string AmazonAndroidBannerSlotId;
    std::string AmazonAndroidInterstitialSlotId;
    std::string AmazonIOSAppId;
    std::string AmazonIOSBannerSlotId;
    std::string AmazonIOSInterstitialSlotId;
    std::string AnzuAndroidAppKey;
    std::string AnzuIOSAppKey;
    std::string AudioMobApiKey;
    std::string AdMobAndroidAppId;
    std::string AdMobIOSAppId;

    std::string FacebookAppId;
    std::string FacebookClientToken;
    // The game key and the secret key form a pair for each system, so change both together.
    std::string GameAnalyticsAndroidGameKey;
    std::string GameAnalyticsAndroidSecretKey;
    std::string GameAnalyticsIOSGameKey;
    std::string GameAnalyticsIOSSecretKey;

    std::string EngineCloudProjectId;
    std::string TovarinBackendProdUrl;
    std::string TovarinBackendProdApiKey;
    std::string HelpshiftDomainName;
    std::string HelpshiftAndroidAppId;
    std::string HelpshiftIOSAppId;

    /// A web address, or the path of one of the game's own pages within the content folder.
    std::string PrivacyPolicyURL;
    std::string TermsOfUseURL;

    /// Written at start-up.
    std::string ABTestCohort;
};
// Reflection sees only the members listed here, under exactly these names. A new member must be
// added to this list as well, or code that walks the description will pass over it without an
// error; renaming one also changes the name such code sees.
BOOST_DESCRIBE_STRUCT(
    SDKConfigs, (),
    (GameID, PublisherName, IOSAppId, AdjustAppToken, AdjustInterstitialClickEvent, AdjustInterstitialImpressionEvent,
     AdjustInterstitialMissedOpportunityEvent, AdjustRewardedImpressionEvent, AdjustRewardedMissedOpportunityEvent,
     AdjustBannerImpressionEvent, AppsflyerDevKey, AppsflyerAndroidAppID, AppsflyerIOSAppID, ApplovinMaxSdkKey,
     AppLovinAndroidBannerAdUnitId, AppLovinAndroidInterstitialAdUnitId, AppLovinAndroidRewardedVideoAdUnitId,
     AppLovinIOSBannerAdUnitId, AppLovinIOSInterstitialAdUnitId, AppLovinIOSRewardedVideoAdUnitId,
     IronSourceAndroidAppId, IronSourceIOSAppId, AmazonAndroidAppId, AmazonAndroidBannerSlotId,
     AmazonAndroidInterstitialSlotId, AmazonIOSAppId, AmazonIOSBannerSlotId, AmazonIOSInterstitialSlotId,
     AnzuAndroidAppKey, AnzuIOSAppKey, AudioMobApiKey, AdMobAndroidAppId, AdMobIOSAppId, FacebookAppId,
     FacebookClientToken, GameAnalyticsAndroidGameKey, GameAnalyticsAndroidSecretKey, GameAnalyticsIOSGameKey,
     GameAnalyticsIOSSecretKey, EngineCloudProjectId, TovarinBackendProdUrl, TovarinBackendProdApiKey,
     HelpshiftDomainName, HelpshiftAndroidAppId, HelpshiftIOSAppId, PrivacyPolicyURL, TermsOfUseURL, ABTestCohort))

} // namespace Tovarin::MarketingSDK::Core
