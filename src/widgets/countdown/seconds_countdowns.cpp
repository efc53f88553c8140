/*
 * Works out the time left from a fixed finish time each late frame, then passes it on to the
 * label, the share hook and the warning hook. Subclasses hand over their label through UseLabel
 * when they are created, which must precede the first active frame. The finish event comes last,
 * after the final state has been drawn.
 */
#include "widgets/countdown/seconds_countdowns.h"

#include "engine/core/time.h"

#include <fmt/format.h>

namespace Tovarin::UI::Widgets {

using namespace Engine;

void SecondsCountdown::UseLabel(const Ref<Text>& label) {
    _label = label;
    _originalTextColor = label->GetColor();
    ShowTime(0.0F);
}

void SecondsCountdown::StartCountdown(float durationInSeconds) {
    _durationInSeconds = durationInSeconds;
    _timeLeft = durationInSeconds;
    _isCountdownActive = true;
    _countdownFinishTime = Time::Now() + durationInSeconds;
    // No label shows -1, so the next late frame writes the text anew, even for the same number of
    // seconds.
    _preFormatedTotalSeconds = -1;
}

void SecondsCountdown::OnLateFrame() {
    if (!_isCountdownActive) {
        return;
    }
    // Two seconds before the finish the time since it is -2, which makes 2 left.
    _timeLeft = -Time::Since(_countdownFinishTime);
    const float time = TimeLeftClamped();
    ShowShareLeft(InverseLerp(0.0F, _durationInSeconds, time));
    ShowTime(time);

    if (useWarning) {
        // One swell per second: 2.5 s left gives the peak of 1, and whole seconds give 0.
        const float pulse = time <= warningDuration ? Clamp01(std::sin(Repeat(time, 1.0F) * Pi)) : 0.0F;
        // At zero the pulse is back at rest but the tint stays full, so the warning colour remains
        // while the size returns to normal.
        const float tint = time > 0.0F ? pulse : 1.0F;
        _label->SetColor(Lerp(_originalTextColor, warningColor, tint));
        ShowWarning(pulse, tint);
    }
    if (_timeLeft <= 0.0F) {
        // Cleared before the event, so that a countdown started by a listener stays active.
        _isCountdownActive = false;
        OnCountdownFinished.Raise();
    }
}

void SecondsCountdown::ShowTime(float time) {
    // Rounded up: 2.1 s reads 3, and 0 appears only when the time is up.
    const int seconds = RoundToInt(std::ceil(time));
    if (std::exchange(_preFormatedTotalSeconds, seconds) != seconds) {
        _label->SetText(Format(seconds));
    }
}

std::string SecondsCountdown::Format(int seconds) const {
    constexpr int Minute = 60;
    switch (timerFormat) {
    case TimerFormat::SecondMinDigit: return fmt::format("{}", seconds);
    case TimerFormat::SecondTwoDigit: return fmt::format("{:02}", seconds);
    case TimerFormat::SecondThreeDigit: return fmt::format("{:03}", seconds);
    case TimerFormat::MinuteMinDigitSecondTwoDigit: return fmt::format("{}:{:02}", seconds / Minute, seconds % Minute);
    case TimerFormat::MinuteTwoDigitSecondTwoDigit:
        return fmt::format("{:02}:{:02}", seconds / Minute, seconds % Minute);
    }
    return {};
}

void CountdownClockWidget::OnCreate() {
    _originalFillColor = fillImage->GetColor();
    fillImage->SetFillAmount(0.0F);
    UseLabel(timerText);
}

std::string CountdownClockWidget::Format(int seconds) const {
    // Relies on the enum listing the seconds-only formats first; the minute formats give an empty
    // label.
    return timerFormat <= TimerFormat::SecondThreeDigit ? SecondsCountdown::Format(seconds) : std::string();
}

void CountdownClockWidget::ShowWarning(float /*pulse*/, float tint) {
    fillImage->SetColor(Lerp(_originalFillColor, warningColor, tint));
}

void CountdownTextWidget::OnCreate() {
    _originalScale = Object()->LocalScale();
    UseLabel(Object()->Get<Text>());
}

void CountdownTextWidget::ShowWarning(float pulse, float /*tint*/) {
    Object()->SetLocalScale(_originalScale * Lerp(1.0F, warningScale, pulse));
}

} // namespace Tovarin::UI::Widgets
