#pragma once

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// One stage of a `StageProgressWidget`.
class StageProgressWidgetKnob : public Engine::Component {
public:
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Image> checkImage;
    Engine::SpriteHandle standardBackgroundSprite;
    Engine::SpriteHandle activeBackgroundSprite;

    void Show(bool isActive, bool isPassed) const;
    /// No sprite hides the icon.
    void SetIcon(const Engine::SpriteHandle& icon) const;
    /// Stamps the check mark on.
    Engine::Tween PlayStagePassAnimation(float duration, float startScale);

private:
    void ShowCheck(float scale, float alpha) const;
};

/// The way from one stage to the next.
class StageProgressWidgetFillBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fillImage;

    Engine::Tween PlayStagePassAnimation(float duration) const;
};

/// A centred row of stages joined by bars, which shows the stages passed and the one being played.
class StageProgressWidget : public Engine::Component {
public:
    /// Their instances become children of this object.
    Engine::Template<StageProgressWidgetFillBar> fillBarSample;
    Engine::Template<StageProgressWidgetKnob> knobSample;
    /// The gap between two knobs; a bar is `fillBarSizeOffset` longer.
    float knobDistance = 100.0F;
    float fillBarSizeOffset = 10.0F;
    float knobAnimationDuration = 0.3F;
    float knobAnimationStartScale = 3.0F;
    float fillBarAnimationDuration = 0.5F;

    /// An active index of `itemCount` means that every stage is passed.
    void Initialize(int itemCount, int activeItemIndex);
    void Initialize(const std::vector<Engine::SpriteHandle>& itemIcons, int activeItemIndex);
    void SetItemIcon(int itemIndex, const Engine::SpriteHandle& itemIcon) const;
    /// Checks the active stage off, fills the bar after it, moves on and calls back.
    void PlayStagePassAnimation(std::function<void()> finishCallback);

    int ActiveItemIndex() const { return _activeItemIndex; }
    int TotalItemCount() const { return _totalItemCount; }
    Engine::Ref<StageProgressWidgetKnob> ActiveItemKnob() const;
    Engine::Ref<StageProgressWidgetFillBar> ActiveItemFillBar() const;

private:
    void LayOut() const;
    void FillActiveBar();
    void FinishStagePass();

    int _activeItemIndex = 0;
    int _totalItemCount = 0;
    /// All that were ever made; the surplus is hidden.
    std::vector<Engine::Ref<StageProgressWidgetFillBar>> _fillBars;
    std::vector<Engine::Ref<StageProgressWidgetKnob>> _knobs;
    bool _isStagePassAnimationActive = false;
    std::function<void()> _stagePassAnimationFinishCallback;
};

} // namespace Tovarin::UI::Widgets
