#pragma once

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Tovarin::UI::Widgets {

/// Counts down to a moment of the calendar in hours and minutes, and shows how much of a period is left.
class CountdownRealClockWidget : public Engine::Component {
public:
    using Duration = Engine::Calendar::TimePoint::duration;

    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::Text> timerText;

    Engine::Event<> OnCountdownFinished;

    void StartCountdown(Engine::Calendar::TimePoint endTime, Duration timePeriod);
    void ResetCountdown();

    bool IsCountdownActive() const { return _isCountdownActive; }
    Engine::Calendar::TimePoint EndTime() const { return _endTime; }
    Duration TimePeriod() const { return _timePeriod; }

private:
    void OnCreate() override { ResetCountdown(); }
    void OnLateFrame() override;

    void Show(Duration remaining);

    bool _isCountdownActive = false;
    Engine::Calendar::TimePoint _endTime;
    Duration _timePeriod{};
    std::chrono::minutes _lastCountdownTimeSpan{};
};

} // namespace Tovarin::UI::Widgets
