/*
 * Decides at start whether the local A/B test runs and which cohort the player is in. Initialize
 * rebuilds the cohorts from the registered enumeration, drops a stored cohort that no longer fits,
 * narrows isActive step by step, and only then assigns. The settings are static and shared, while
 * the player's cohort and its app version live in StoredSettings and so outlast the process.
 */
#include "sdk/core/ab_test/ab_test_controller.h"

#include "engine/core/random.h"
#include "engine/platform/device_info.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/user_utils.h"

namespace Tovarin::MarketingSDK::Core::ABTest {
namespace {

namespace StoredSettings = Engine::StoredSettings;

constexpr const char* SettingsFile = "ABTestSettings.json";

bool Contains(const StringList& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

ABTestSettings* ABTestController::Settings() {
    // The file is read once and cached; while it is absent, each call looks again. The pointer
    // returned is into the static optional, so Forget invalidates it.
    if (!_settings && Engine::Config::Has(SettingsFile)) {
        _settings = Engine::LoadConfig<ABTestSettings>(SettingsFile);
    }
    return _settings ? &*_settings : nullptr;
}

bool ABTestController::IsAnyActiveCohort() {
    return Settings() != nullptr && !Settings()->ActiveCohortNames().empty();
}

std::string ABTestController::CurrentCohort() {
    return StoredSettings::GetString(CohortPrefKey);
}

void ABTestController::Initialize() {
    if (!_enums.empty()) {
        _defaultCohortName = _enums.front().DefaultValue;
    }

    ABTestSettings* settings = Settings();
    if (settings == nullptr) {
        SDKLog::Warning("Can't find ABTestSettings file. Please check you have created the file using "
                        "Assets/Create/Tovarin/AB Test Settings",
                        "Initialize");
        return;
    }

    // A first, provisional answer: none or two enumerations switch the test off. CreateABCohorts
    // must come before ActiveCohortNames, which reads the list it rebuilds.
    settings->isActive = _enums.size() == 1;
    if (settings->isActive) {
        settings->CreateABCohorts(_enums.front());
    }
    _activeCohorts = settings->ActiveCohortNames();
    DropOutdatedCohort();

    // The match is exact, and an empty country list matches nobody.
    const bool isInCountry =
        Contains(settings->androidSettings.activeCountryCodes, Utilities::UserUtils::GetLocaleCountry());
    settings->isActive = settings->isActive && !_activeCohorts.empty() && isInCountry;
    if (settings->isActive) {
        AssignCohort();
    }
    SDKLog::Debug("Current cohort : " + CurrentCohort(), "Initialize");
}

bool ABTestController::IsActive() {
    return Settings() != nullptr && Settings()->isActive;
}

void ABTestController::SetCohort(const std::string& cohort) {
    StoredSettings::SetString(CohortPrefKey, cohort);
    StoredSettings::SetString(VersionPrefKey, Engine::DeviceInfo::Current().appVersion);
    if (IsActive() && !cohort.empty()) {
        MarketingSDK::Analytics()->UpdateABTestData(Settings()->testName, cohort);
    }
}

void ABTestController::DropOutdatedCohort() const {
    const std::string cohort = CurrentCohort();
    const std::string version = StoredSettings::GetString(VersionPrefKey);
    const bool isSameVersion = !version.empty() && version == Engine::DeviceInfo::Current().appVersion;
    // A cohort stored under version 1.2 is dropped at the first start of 1.3, even if it is still
    // active. One stored without a version goes too.
    if (!cohort.empty() && !(isSameVersion && Contains(_activeCohorts, cohort))) {
        SetCohort("");
    }
}

void ABTestController::AssignCohort() const {
    // A debug cohort left selected in the settings must not reach players' phones.
    const bool isDesktop = Engine::DeviceInfo::Current().platform == Engine::RuntimePlatform::Desktop;
    if (isDesktop && Settings()->IsActiveDebug()) {
        SetCohort(Settings()->SelectedDebugCohort());
    } else if (!StoredSettings::HasKey(IsFirstAppLaunchPrefKey)) {
        // Marked whatever the draw gives, so a player left out, or dropped after an update, is not
        // drawn again.
        StoredSettings::SetInt(IsFirstAppLaunchPrefKey, 1);
        SetCohort(DrawCohort());
    }
}

std::string ABTestController::DrawCohort() const {
    // With a fraction of 0.5 and two cohorts, share is 0.25: a draw of 0.1 gives the first, 0.3
    // the second, and 0.7 none. Initialize has made sure that the list is not empty.
    const float share = Settings()->androidSettings.userPercentForTest / static_cast<float>(_activeCohorts.size());
    const float draw = Engine::Random::Value();
    for (std::size_t index = 0; index < _activeCohorts.size(); ++index) {
        if (draw < share * static_cast<float>(index + 1)) {
            return _activeCohorts[index];
        }
    }
    return {};
}

} // namespace Tovarin::MarketingSDK::Core::ABTest
