#pragma once

#include "engine/core/reflection.h"

namespace Tovarin::MarketingSDK::Core::ABTest {

struct ABCohort {
    bool isActiveOnIOS = false;
    bool isActiveOnAndroid = false;
    std::string cohortName;
    bool isRequired = false;
};
BOOST_DESCRIBE_STRUCT(ABCohort, (), (isActiveOnIOS, isActiveOnAndroid, cohortName, isRequired))

struct PlatformSettings {
    /// A fraction, despite its name: 1 enrols everybody.
    float userPercentForTest = 0.0F;
    /// ISO 3166 two-letter codes.
    std::vector<std::string> activeCountryCodes;
};
BOOST_DESCRIBE_STRUCT(PlatformSettings, (), (userPercentForTest, activeCountryCodes))

/// An enumeration whose members name the cohorts of a test.
struct ABTestEnum {
    std::span<const Engine::Enumerator> cohorts;
    std::string DefaultValue;
};

/// The local A/B test, from ABTestSettings.json.
struct ABTestSettings {
    bool isActive = false;
    std::string testName;
    std::vector<ABCohort> abCohorts;
    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    std::vector<std::string> cohortNamesForDebug;
    int selectedDebugCohortIndex = 0;

    bool IsActiveDebug() const { return selectedDebugCohortIndex != 0; }
    /// Empty when the index names none.
    std::string SelectedDebugCohort() const;

    /// The cohorts that run on this device; a desktop counts as Android.
    std::vector<std::string> ActiveCohortNames() const;

    /// Makes the cohorts those of the enumeration, keeping the switches of the ones that were listed before.
    void CreateABCohorts(const ABTestEnum& enumeration);
};
BOOST_DESCRIBE_STRUCT(ABTestSettings, (),
                      (isActive, testName, abCohorts, iosSettings, androidSettings, cohortNamesForDebug,
                       selectedDebugCohortIndex))

} // namespace Tovarin::MarketingSDK::Core::ABTest
