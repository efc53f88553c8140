/*
 * Plays a star rating in up to two steps: the stars drop in one by one, then the earned ones fill
 * one by one. Play stores the count and starts the first step that is switched on, and the end of
 * the drop leads to the fill. OnPlayFinished is raised at the end on either way.
 */
#include "widgets/progress/star_progress_widget.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

namespace {
constexpr float DropStartScale = 2.0F;
constexpr float DropStartAngle = 60.0F;
} // namespace

void StarProgressWidget::OnCreate() {
    for (StarItem& star : starItems) {
        // Reset writes to these groups, so they have to exist before it runs.
        star.canvasGroup = star.parentTransform->Add<CanvasGroup>();
    }
    Reset();
}

void StarProgressWidget::Reset() const {
    SetStarsFilledInstant(0);
    if (useStartAnimation) {
        for (const StarItem& star : starItems) {
            star.canvasGroup->SetAlpha(0.0F);
        }
    }
}

void StarProgressWidget::SetStarsFilledInstant(int filledStarCount) const {
    for (int i = 0; i < std::ssize(starItems); ++i) {
        starItems[i].fillImage->SetFillAmount(i < filledStarCount ? 1.0F : 0.0F);
    }
}

void StarProgressWidget::Play(int filledStarCount) {
    // With 3 stars, 5 counts as 3 and -1 as 0.
    _filledStarCount = std::clamp(filledStarCount, 0, static_cast<int>(starItems.size()));
    // Without a fill animation the stars already drop in filled.
    SetStarsFilledInstant(useFillAnimation ? 0 : _filledStarCount);
    if (useStartAnimation) {
        PlayStartAnimation();
    } else {
        PlayFillAnimation();
    }
}

void StarProgressWidget::PlayStartAnimation() {
    const Sequence drops = Sequence::Create(this);
    for (const StarItem& star : starItems) {
        // The whole row takes its starting pose now, so stars that wait for their turn stay
        // unseen.
        star.parentTransform->SetLocalScale(DropStartScale);
        star.parentTransform->SetLocalEuler({0.0F, 0.0F, DropStartAngle});
        star.canvasGroup->SetAlpha(0.0F);
        drops.Append(TweenScale(star.parentTransform, 1.0F, startAnimItemDuration))
            .Join(TweenFade(star.canvasGroup, 1.0F, startAnimItemDuration))
            .Join(TweenLocalRotate(star.parentTransform, Quat(), startAnimItemDuration));
    }
    drops.OnComplete([this] { PlayFillAnimation(); });
}

void StarProgressWidget::PlayFillAnimation() {
    // Without a start animation either, the event is raised before Play returns.
    if (!useFillAnimation || _filledStarCount == 0) {
        OnPlayFinished.Raise();
        return;
    }
    const Sequence fills = Sequence::Create(this);
    for (int i = 0; i < _filledStarCount; ++i) {
        fills.Append(TweenFill(starItems[i].fillImage, 1.0F, fillAnimItemDuration));
    }
    fills.OnComplete([this] { OnPlayFinished.Raise(); });
}

} // namespace Tovarin::UI::Widgets
