/*
 * Compares the end time with the calendar clock every late frame, but redraws only when the whole
 * minutes left have changed. The fill therefore moves in steps of a minute too.
 */
#include "widgets/countdown/countdown_real_clock_widget.h"

#include "engine/ui/text.h"

#include <fmt/format.h>

namespace Tovarin::UI::Widgets {

using namespace Engine;

void CountdownRealClockWidget::StartCountdown(Calendar::TimePoint endTime, Duration timePeriod) {
    _isCountdownActive = true;
    _endTime = endTime;
    _timePeriod = timePeriod;
    Show(std::max(endTime - Calendar::Now(), Duration::zero()));
}

void CountdownRealClockWidget::ResetCountdown() {
    _isCountdownActive = false;
    Show(Duration::zero());
}

void CountdownRealClockWidget::OnLateFrame() {
    if (!_isCountdownActive) {
        return;
    }
    const Duration remaining = _endTime - Calendar::Now();
    if (remaining < Duration::zero()) {
        // Resetting before the event lets a listener start a new countdown without having it
        // wiped.
        ResetCountdown();
        OnCountdownFinished.Raise();
    } else if (std::chrono::floor<std::chrono::minutes>(remaining) != _lastCountdownTimeSpan) {
        Show(remaining);
    }
}

void CountdownRealClockWidget::Show(Duration remaining) {
    // Rounded down: 90 s left reads 00:01, and the last minute reads 00:00 until the end time has
    // passed.
    _lastCountdownTimeSpan = std::chrono::floor<std::chrono::minutes>(remaining);
    // Whole days are left out of the text, so 25 h 5 min reads 01:05.
    const std::chrono::hh_mm_ss clock(_lastCountdownTimeSpan % std::chrono::days(1));
    timerText->SetText(fmt::format("{:02}:{:02}", clock.hours().count(), clock.minutes().count()));
    fillImage->SetFillAmount(
        InverseLerp(0.0F, static_cast<float>(_timePeriod.count()), static_cast<float>(remaining.count())));
}

} // namespace Tovarin::UI::Widgets
