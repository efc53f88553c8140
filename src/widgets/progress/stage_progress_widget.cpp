/*
 * Keeps a pool of knobs and bars and shows as many of them as the row has stages. Initialize has
 * to run first: it stores the counts, grows the pool and lays the row out from the active index. A
 * stage pass then runs as a chain: the knob's check is stamped on, the bar behind it fills, and
 * FinishStagePass moves the index and calls back. A step whose knob or bar does not exist is
 * skipped, so the chain still reaches its end.
 */
#include "widgets/progress/stage_progress_widget.h"

#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

namespace {
/// Shows the first `count` parts, `pitch` apart and centred on the row, and hides the rest.
template <class Part>
void Arrange(const std::vector<Ref<Part>>& parts, int count, float pitch) {
    // Three parts at a pitch of 100 land at -100, 0 and 100. The two bars between them, at the
    // same pitch, land at -50 and 50, halfway between the knobs.
    for (int i = 0; i < std::ssize(parts); ++i) {
        parts[i]->Object()->SetActive(i < count);
        RectOf(*parts[i])->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(count - 1) / 2.0F) * pitch, 0.0F});
    }
}
} // namespace

void StageProgressWidgetKnob::Show(bool isActive, bool isPassed) const {
    backgroundImage->SetSprite(isActive ? activeBackgroundSprite : standardBackgroundSprite);
    checkImage->Object()->SetActive(isPassed);
    // A stamp that was cut short leaves the check enlarged and half transparent, so both are put
    // back.
    ShowCheck(1.0F, 1.0F);
}

void StageProgressWidgetKnob::SetIcon(const SpriteHandle& icon) const {
    iconImage->SetSprite(icon);
    iconImage->Object()->SetActive(icon != nullptr);
}

void StageProgressWidgetKnob::ShowCheck(float scale, float alpha) const {
    checkImage->Object()->SetLocalScale(scale);
    checkImage->SetAlpha(alpha);
}

Tween StageProgressWidgetKnob::PlayStagePassAnimation(float duration, float startScale) {
    checkImage->Object()->SetActive(true);
    // Set here and not left to the tween, so that the check is never seen at full size before the
    // stamp begins.
    ShowCheck(startScale, 0.0F);
    const auto show = [this, startScale](float progress) {
        // From a start scale of 3, halfway through gives a scale of 2 and an alpha of 0.5.
        ShowCheck(std::lerp(startScale, 1.0F, progress), progress);
    };
    return TweenValue(this, 0.0F, 1.0F, duration, show).SetEase(Ease::Linear);
}

Tween StageProgressWidgetFillBar::PlayStagePassAnimation(float duration) const {
    fillImage->SetFillAmount(0.0F);
    return TweenFill(fillImage, 1.0F, duration).SetEase(Ease::Linear);
}

void StageProgressWidget::Initialize(int itemCount, int activeItemIndex) {
    if (itemCount <= 0) {
        Log::Error("Item count must be at least 1! Canceling Stage Progress Widget initialization.");
        return;
    }
    // With 3 items, -1 becomes 0 and 5 becomes 3, the index at which no knob is active.
    _activeItemIndex = std::clamp(activeItemIndex, 0, itemCount);
    _totalItemCount = itemCount;

    // The pool only grows. A row of n knobs has n - 1 bars, so a single stage needs none.
    while (std::ssize(_fillBars) < itemCount - 1) {
        _fillBars.push_back(Instantiate(fillBarSample, Object()));
        // Bars made later for a longer row still come before the knobs that already exist.
        _fillBars.back()->Object()->SetAsFirstSibling();
    }
    while (std::ssize(_knobs) < itemCount) {
        _knobs.push_back(Instantiate(knobSample, Object()));
    }
    LayOut();
}

void StageProgressWidget::Initialize(const std::vector<SpriteHandle>& itemIcons, int activeItemIndex) {
    // This has to come first, as it makes the knobs and its layout clears their icons.
    Initialize(static_cast<int>(itemIcons.size()), activeItemIndex);
    for (int i = 0; i < std::ssize(itemIcons); ++i) {
        SetItemIcon(i, itemIcons[i]);
    }
}

void StageProgressWidget::LayOut() const {
    // The distance from centre to centre. There is a first knob because a count below 1 never gets
    // this far.
    const float pitch = RectOf(*_knobs.front())->Size().x + knobDistance;
    Arrange(_knobs, _totalItemCount, pitch);
    Arrange(_fillBars, _totalItemCount - 1, pitch);

    for (int i = 0; i < _totalItemCount; ++i) {
        // A reused knob may still carry an icon from the row before.
        _knobs[i]->SetIcon(nullptr);
        _knobs[i]->Show(i == _activeItemIndex, i < _activeItemIndex);
    }
    for (int i = 0; i < std::ssize(_fillBars); ++i) {
        const Ref<RectTransform> rect = RectOf(*_fillBars[i]);
        rect->SetSize({knobDistance + fillBarSizeOffset, rect->Size().y});
        // Bar i leads from knob i to knob i + 1, so an active index of 2 fills bars 0 and 1.
        _fillBars[i]->fillImage->SetFillAmount(i < _activeItemIndex ? 1.0F : 0.0F);
    }
}

void StageProgressWidget::SetItemIcon(int itemIndex, const SpriteHandle& itemIcon) const {
    // An index beyond the knobs ever made throws, and so does a negative one, which turns into a
    // huge unsigned number.
    _knobs.at(static_cast<std::size_t>(itemIndex))->SetIcon(itemIcon);
}

Ref<StageProgressWidgetKnob> StageProgressWidget::ActiveItemKnob() const {
    return _activeItemIndex < _totalItemCount ? _knobs[_activeItemIndex] : nullptr;
}

Ref<StageProgressWidgetFillBar> StageProgressWidget::ActiveItemFillBar() const {
    // The last stage has no bar after it: with 3 items, index 2 gives null.
    return _activeItemIndex < _totalItemCount - 1 ? _fillBars[_activeItemIndex] : nullptr;
}

void StageProgressWidget::PlayStagePassAnimation(std::function<void()> finishCallback) {
    // The callback of a refused call is dropped and never runs.
    if (_isStagePassAnimationActive) {
        Log::Error("Stage pass animation is working already. Can't start new one without finishing previous.");
        return;
    }

    _isStagePassAnimationActive = true;
    _stagePassAnimationFinishCallback = std::move(finishCallback);
    // With every stage passed there is nothing to animate, and the callback runs before this call
    // returns.
    if (!ActiveItemKnob()) {
        FinishStagePass();
        return;
    }

    // Chained tweens and no routine, so that the caller hears of the end even if the row is hidden meanwhile.
    ActiveItemKnob()
        ->PlayStagePassAnimation(knobAnimationDuration, knobAnimationStartScale)
        .OnComplete([self = Ref(this)] { self->FillActiveBar(); });
}

void StageProgressWidget::FillActiveBar() {
    if (!ActiveItemFillBar()) {
        FinishStagePass();
        return;
    }

    ActiveItemFillBar()->PlayStagePassAnimation(fillBarAnimationDuration).OnComplete([self = Ref(this)] {
        self->FinishStagePass();
    });
}

void StageProgressWidget::FinishStagePass() {
    // The last stage remains the active one, as there is no knob to move on to.
    if (_activeItemIndex < _totalItemCount - 1) {
        ++_activeItemIndex;
        ActiveItemKnob()->Show(true, false);
    }

    // The callback may start the next pass.
    _isStagePassAnimationActive = false;
    // The member is emptied before the call, so a callback stored by a pass that starts inside it
    // is not lost.
    if (const auto finishCallback = std::exchange(_stagePassAnimationFinishCallback, {})) {
        finishCallback();
    }
}

} // namespace Tovarin::UI::Widgets
