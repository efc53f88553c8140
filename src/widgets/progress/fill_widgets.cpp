/*
 * Moves a fill image to a target amount, at once or at a steady speed, and keeps its text and
 * color in step. The setters store a target first; then either `ShowTargetUnlessTimed` shows it or
 * `OnLateFrame` approaches it. Both go through `Refresh`.
 */
#include "widgets/progress/fill_widgets.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

namespace Tovarin::UI::Widgets {

using namespace Engine;

void FillWidget::OnCreate() {
    // Adopts the image's own fill, so a timed fill has nowhere to go until a target is set.
    _timedFillTargetAmount = FillAmount();
    Refresh(FillAmount());
}

bool FillWidget::SetTarget(float fillAmount) {
    // Compared with the fill on display, not the old target: asking for 0.4 as a timed fill passes
    // 0.4 on its way to 0.8 stops it there.
    const bool isChange = !Approximately(fillAmount, FillAmount());
    _timedFillTargetAmount = isChange ? Clamp01(fillAmount) : FillAmount();
    return isChange;
}

void FillWidget::ShowTargetUnlessTimed(bool instant) {
    if (instant || !useTimedFill) {
        Refresh(_timedFillTargetAmount);
    }
}

void FillWidget::OnLateFrame() {
    if (!useTimedFill || Approximately(FillAmount(), _timedFillTargetAmount)) {
        return;
    }
    const float amount = MoveTowards(FillAmount(), _timedFillTargetAmount, timedFillSpeed * Time::Delta());
    const bool hasArrived = Approximately(amount, _timedFillTargetAmount);
    // Lands on the exact target, because the text cuts off decimals and 0.996 would read 99%.
    Refresh(hasArrived ? _timedFillTargetAmount : amount);
    if (hasArrived) {
        OnTimedFillFinished.Raise();
    }
}

void FillWidget::Refresh(float amount) {
    fillImage->SetFillAmount(amount);
    if (progressText) {
        progressText->SetText(fmt::format("{0}%", static_cast<int>(amount * 100.0F)));
    }
}

void GenericProgressBar::SetFill(float fillAmount, bool instant, std::string percentageText) {
    if (SetTarget(fillAmount)) {
        _customPercentageText = std::move(percentageText);
        ShowTargetUnlessTimed(instant);
    }
}

void GenericProgressBar::Refresh(float amount) {
    // The base writes the percentage first, so a custom text has to be set after it.
    FillWidget::Refresh(amount);
    if (progressText && !_customPercentageText.empty()) {
        progressText->SetText(_customPercentageText);
    }
    if (useDynamicColoring) {
        fillImage->SetColor(Lerp(startDynamicColor, endDynamicColor, amount));
    }
}

void UnlockProgressWidget::SetFill(float fillAmount, bool instant) {
    if (SetTarget(fillAmount)) {
        ShowTargetUnlessTimed(instant);
    }
}

} // namespace Tovarin::UI::Widgets
