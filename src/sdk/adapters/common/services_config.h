#pragma once

#include "engine/core/reflection.h"

namespace Tovarin::MarketingSDK::Adapters {

/// How the local stand-ins of the outside services behave. The keys of services.json are the field names.
struct ServicesConfig {
    struct AdUnit {
        bool fill = true;
        bool failShow = false;
        /// In US dollars, for each impression.
        double revenue = 0.0;

        BOOST_DESCRIBE_CLASS(AdUnit, (), (fill, failShow, revenue), (), ())
    };

    struct Mediation {
        bool failStart = false;
        bool failAdQualityStart = false;
        AdUnit banner;
        AdUnit interstitial;
        AdUnit rewarded;
        /// How long a rewarded ad must be watched, in real seconds.
        float rewardSeconds = 3.0F;

        BOOST_DESCRIBE_CLASS(Mediation, (),
                             (failStart, failAdQualityStart, banner, interstitial, rewarded, rewardSeconds), (), ())
    };

    struct Attribution {
        bool failConversion = false;
        /// JSON text, handed over as it stands.
        std::string conversionData = "{}";

        BOOST_DESCRIBE_CLASS(Attribution, (), (failConversion, conversionData), (), ())
    };

    struct Analytics {
        bool failStart = false;

        BOOST_DESCRIBE_CLASS(Analytics, (), (failStart), (), ())
    };

    struct Firebase {
        bool failStart = false;
        bool failInstallations = false;
        bool failFetch = false;
        bool throttleFetch = false;
        bool failActivation = false;
        bool failMessaging = false;

        BOOST_DESCRIBE_CLASS(Firebase, (),
                             (failStart, failInstallations, failFetch, throttleFetch, failActivation, failMessaging),
                             (), ())
    };

    struct Notifications {
        bool denyPermission = false;

        BOOST_DESCRIBE_CLASS(Notifications, (), (denyPermission), (), ())
    };

    Mediation ironSource;
    Attribution appsflyer;
    Analytics facebook;
    Analytics gameAnalytics;
    Firebase firebase;
    Notifications notifications;

    /// A malformed file throws an error that names the key.
    static ServicesConfig Load();

    BOOST_DESCRIBE_CLASS(ServicesConfig, (), (ironSource, appsflyer, facebook, gameAnalytics, firebase, notifications),
                         (), ())
};

} // namespace Tovarin::MarketingSDK::Adapters
