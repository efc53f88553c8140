#pragma once

#include "sdk/core/ab_test/ab_test_settings.h"
#include "sdk/core/core_controller_base.h"

namespace Tovarin::MarketingSDK::Core::ABTest {

/// Puts a new player into a cohort of the local A/B test, and keeps them there for as long as the app's version and the
/// cohort last. It is active only with a settings file and exactly one registered enumeration of cohorts.
class ABTestController : public CoreControllerBase {
public:
    static constexpr const char* IsFirstAppLaunchPrefKey = "IsFirstAppLaunchABTest";
    static constexpr const char* CohortPrefKey = "ABTestPlayerCohort";
    static constexpr const char* VersionPrefKey = "ABTestPlayerVersion";

    template <Engine::DescribedEnum Cohort>
    static void RegisterEnum(Cohort defaultCohort) {
        _enums.push_back({Engine::Enumerators<Cohort>(), Engine::EnumName(defaultCohort)});
    }

    static const std::vector<ABTestEnum>& ABTestEnumTypes() { return _enums; }
    /// Null when there is no settings file.
    static ABTestSettings* Settings();
    static bool IsAnyActiveCohort();
    /// Empty when the player is in none.
    static std::string CurrentCohort();

    void Initialize();

    /// Does nothing while the test is not active.
    template <Engine::DescribedEnum Cohort>
    void SetPlayerCohort(Cohort cohort) {
        if (IsActive()) {
            SetCohort(Engine::EnumName(cohort));
        }
    }

    /// The default cohort while the test is not active or the player is in none.
    template <Engine::DescribedEnum Cohort>
    Cohort GetPlayerCohort() const {
        const std::optional<Cohort> stored = IsActive() ? Engine::EnumFromName<Cohort>(CurrentCohort()) : std::nullopt;
        return stored.value_or(Engine::EnumFromName<Cohort>(_defaultCohortName).value_or(Cohort{}));
    }

    /// Forgets the settings and enumerations read, as a new process starts.
    static void Forget() {
        _enums.clear();
        _settings.reset();
    }

private:
    static bool IsActive();
    static void SetCohort(const std::string& cohort);

    void DropOutdatedCohort() const;
    void AssignCohort() const;
    std::string DrawCohort() const;

    static inline std::vector<ABTestEnum> _enums;
    static inline std::optional<ABTestSettings> _settings;

    std::string _defaultCohortName;
    std::vector<std::string> _activeCohorts;
};

} // namespace Tovarin::MarketingSDK::Core::ABTest
