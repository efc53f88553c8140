#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Tovarin::UI::Widgets {

/// Base of the countdowns in seconds of game time, which can pulse in a warning colour near their end.
class SecondsCountdown : public Engine::Component {
public:
    enum class TimerFormat {
        SecondMinDigit,
        SecondTwoDigit,
        SecondThreeDigit,
        MinuteMinDigitSecondTwoDigit,
        MinuteTwoDigitSecondTwoDigit,
    };

    TimerFormat timerFormat = TimerFormat::SecondMinDigit;
    bool useWarning = false;
    float warningDuration = 3.0F;
    Engine::Color warningColor = Engine::Color::Clear();

    Engine::Event<> OnCountdownFinished;

    void StartCountdown(float durationInSeconds);

    bool IsCountdownActive() const { return _isCountdownActive; }
    float DurationInSeconds() const { return _durationInSeconds; }
    /// Slightly below zero once it has finished.
    float TimeLeft() const { return _timeLeft; }
    float TimeLeftClamped() const { return std::max(_timeLeft, 0.0F); }

protected:
    /// Takes the label that shows the time, and shows 0 on it.
    void UseLabel(const Engine::Ref<Engine::Text>& label);
    virtual std::string Format(int seconds) const;
    /// Shows what there is besides the label. Both run from 0 (at rest) to 1; they differ only at the very end.
    virtual void ShowWarning(float pulse, float tint) = 0;
    virtual void ShowShareLeft(float /*share*/) {}

private:
    void OnLateFrame() override;

    void ShowTime(float time);

    Engine::Ref<Engine::Text> _label;
    Engine::Color _originalTextColor;
    bool _isCountdownActive = false;
    float _durationInSeconds = 0.0F;
    float _timeLeft = 0.0F;
    double _countdownFinishTime = 0.0;
    int _preFormatedTotalSeconds = -1;
};

/// A dial that empties, with the seconds on it. It has no room for minutes.
class CountdownClockWidget : public SecondsCountdown {
public:
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::Text> timerText;

private:
    void OnCreate() override;
    std::string Format(int seconds) const override;
    void ShowWarning(float pulse, float tint) override;
    void ShowShareLeft(float share) override { fillImage->SetFillAmount(share); }

    Engine::Color _originalFillColor;
};

/// The time alone, on the text of the same object, which also swells with the warning.
class CountdownTextWidget : public SecondsCountdown {
public:
    CountdownTextWidget() { warningColor = {1.0F, 0.0F, 0.0F, 1.0F}; }

    float warningScale = 1.4F;

private:
    void OnCreate() override;
    void ShowWarning(float pulse, float tint) override;

    Engine::Vec3 _originalScale;
};

} // namespace Tovarin::UI::Widgets
