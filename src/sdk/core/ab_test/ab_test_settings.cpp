/*
 * Answers which cohorts of the test count on this device, and rebuilds the cohort list from an
 * enumeration.
 */
#include "sdk/core/ab_test/ab_test_settings.h"

#include "engine/platform/device_info.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::ABTest {

std::string ABTestSettings::SelectedDebugCohort() const {
    // A negative index turns into a huge one, so this single bound check catches it too.
    const auto index = static_cast<std::size_t>(selectedDebugCohortIndex);
    return index < cohortNamesForDebug.size() ? cohortNamesForDebug[index] : "";
}

std::vector<std::string> ABTestSettings::ActiveCohortNames() const {
    const bool isIOS = Engine::DeviceInfo::Current().platform == Engine::RuntimePlatform::IOS;

    std::vector<std::string> names;
    for (const ABCohort& cohort : abCohorts) {
        if (isIOS ? cohort.isActiveOnIOS : cohort.isActiveOnAndroid) {
            names.push_back(cohort.cohortName);
        }
    }
    return names;
}

void ABTestSettings::CreateABCohorts(const ABTestEnum& enumeration) {
    std::vector<ABCohort> cohorts;
    // Takes index 0, which IsActiveDebug treats as off; the first member of the enumeration is
    // therefore at index 1.
    cohortNamesForDebug = {"No Debug"};
    for (const Engine::Enumerator& member : enumeration.cohorts) {
        // The search is by name, so reordering members keeps their switches, while a renamed or
        // new member starts inactive on both platforms.
        const auto earlier = std::ranges::find(abCohorts, member.name, &ABCohort::cohortName);
        ABCohort cohort = earlier != abCohorts.end() ? *earlier : ABCohort{.cohortName = std::string(member.name)};
        cohort.isRequired = member.name == enumeration.DefaultValue;
        cohortNamesForDebug.push_back(cohort.cohortName);
        cohorts.push_back(std::move(cohort));
    }
    abCohorts = std::move(cohorts);
}

} // namespace Tovarin::MarketingSDK::Core::ABTest
