#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace Tovarin::Utility::GenericUtilities {

/// Finds out whether the device is fast enough. It remembers the verdict and the bar that had to be cleared, and
/// measures again only when that bar moves.
class DynamicSettings : public Engine::Component {
public:
    enum class TestResult { None, Failed, Passed };
    BOOST_DESCRIBE_NESTED_ENUM(TestResult, None, Failed, Passed)

    /// Carries whether the test passed.
    Engine::Event<bool> OnTestFinished;

    /// Reports a stored verdict for this rate at once. A duration of 0 lets a test run until `StopTest`.
    void Initialize(int minRequiredFPS, float testDuration);
    void StartTest();
    void StopTest();

    bool IsTestActive() const { return _isTestActive; }
    int MinRequiredFPS() const { return _minRequiredFPS; }
    float TestDuration() const { return _testDuration; }
    bool IsSelfFinishedTest() const { return _testDuration > 0.0F; }
    bool IsTestNotRequired() const;

    static TestResult SavedTestResult();
    static int SavedTestMinRequiredFPS();

private:
    void OnFrame() override;

    bool _isTestActive = false;
    int _minRequiredFPS = 0;
    float _testDuration = 0.0F;
    double _testStartTime = 0.0;
    int _frameCountAvg = 0;
};

} // namespace Tovarin::Utility::GenericUtilities
