/*
 * Measures the average frame rate and stores the verdict with the rate it was judged against.
 * Initialize sets the rate and duration, StartTest resets the counters, OnFrame counts and ends a
 * timed test, and StopTest judges, stores and reports.
 */
#include "utilities/dynamic_settings.h"

#include "engine/core/log.h"
#include "engine/core/stored_enumerator.h"
#include "engine/core/time.h"
#include "engine/platform/stored_settings.h"

namespace Tovarin::Utility::GenericUtilities {

using namespace Engine;

namespace {
constexpr std::string_view ResultKey = "DynamicSettingsSavedTestResult";
constexpr std::string_view RequiredRateKey = "DynamicSettingsSavedTestMinRequiredFPS";
} // namespace

DynamicSettings::TestResult DynamicSettings::SavedTestResult() {
    // A verdict that names none is no verdict: the test runs again and stores a sound one.
    return EnumeratorOr(StoredSettings::GetInt(ResultKey), TestResult::None,
                        "The setting DynamicSettingsSavedTestResult");
}

int DynamicSettings::SavedTestMinRequiredFPS() {
    return StoredSettings::GetInt(RequiredRateKey);
}

bool DynamicSettings::IsTestNotRequired() const {
    // A verdict stored for 30 is not reused for 45 or for 25; the rates must be equal.
    return _minRequiredFPS == SavedTestMinRequiredFPS() && SavedTestResult() != TestResult::None;
}

void DynamicSettings::Initialize(int minRequiredFPS, float testDuration) {
    _minRequiredFPS = minRequiredFPS;
    _testDuration = testDuration;
    if (IsTestNotRequired()) {
        // Raised inside Initialize, so listeners must subscribe before that call to hear a stored
        // verdict.
        OnTestFinished.Raise(SavedTestResult() == TestResult::Passed);
    }
}

void DynamicSettings::StartTest() {
    if (!IsTestNotRequired()) {
        _frameCountAvg = 0;
        _testStartTime = Time::Now();
        _isTestActive = true;
    }
}

void DynamicSettings::OnFrame() {
    if (!_isTestActive) {
        return;
    }
    ++_frameCountAvg;
    if (IsSelfFinishedTest() && Time::Now() - _testStartTime >= _testDuration) {
        StopTest();
    }
}

void DynamicSettings::StopTest() {
    if (!_isTestActive) {
        return;
    }
    const double elapsed = Time::Now() - _testStartTime;
    // 300 frames in 5 seconds average 60. A test stopped at the instant it began counts as 0,
    // which avoids a division by zero.
    const float average = elapsed > 0.0 ? static_cast<float>(_frameCountAvg / elapsed) : 0.0F;
    Log::Info("AverageFPS:{}", static_cast<long long>(average));

    // The average must exceed the bar: exactly 30 against 30 fails.
    const bool hasPassed = average > static_cast<float>(_minRequiredFPS);
    StoredSettings::SetInt(ResultKey, static_cast<int>(hasPassed ? TestResult::Passed : TestResult::Failed));
    StoredSettings::SetInt(RequiredRateKey, _minRequiredFPS);
    // The verdict is stored before this, so a listener that reads SavedTestResult gets the new
    // one.
    OnTestFinished.Raise(hasPassed);
    _isTestActive = false;
}

} // namespace Tovarin::Utility::GenericUtilities
