/*
 * Grows the object from a tiny scale over the pop's duration, and turns the ray pictures on every
 * frame, whether or not a pop is running.
 */
#include "widgets/effects/japanese_sun_pop.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void JapaneseSunPop::OnCreate() {
    // Without a duration there is nothing to wait for, so the burst keeps the look it was built
    // with.
    if (popDuration > 0.0F) {
        Object()->SetLocalScale(StartScale);
        parentCanvasGroup->SetAlpha(0.0F);
    }
}

void JapaneseSunPop::OnEnable() {
    if (playPopOnEnable) {
        PlayPop();
    }
}

void JapaneseSunPop::PlayPop() {
    Object()->SetLocalScale(StartScale);
    parentCanvasGroup->SetAlpha(1.0F);
    isPopAnimationActive = true;
    popAnimationStartTime = Time::Now();
}

void JapaneseSunPop::OnFrame() {
    if (isPopAnimationActive) {
        const float progress = Progress(Time::Since(popAnimationStartTime), popDuration);
        Object()->SetLocalScale(std::lerp(StartScale, 1.0F, progress));
        isPopAnimationActive = progress < 1.0F;
    }

    float turn = turnSpeed * Time::Delta();
    for (const Ref<Image>& image : sunImages) {
        image->Object()->SetLocalRotation(image->Object()->LocalRotation() * Euler(0.0F, 0.0F, turn));
        // Neighbours in the list turn opposite ways: a 0.1 s frame at 10 degrees a second gives 1,
        // -1, 1.
        turn = -turn;
    }
}

} // namespace Tovarin::UI::Widgets
