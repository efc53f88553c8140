/*
 * Loops hints that show a gesture with a moving hand and a ring. The sequence widgets reset their
 * images when enabled, let Compose add one pass of the gesture, and repeat it until they are
 * disabled. The figure eight has no sequence and works its position out of the clock each frame.
 * In both kinds the ring is moved to the hand late in the frame.
 */
#include "widgets/tutorial/tutorial_widgets.h"

#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "widgets/effects/utilities.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

using Utilities::DOColorAlpha;

namespace {
constexpr float PressedScale = 0.8F;

// An angle of 90 and a distance of 400 give a point 400 straight up.
Vec2 Toward(float degrees, float distance) {
    return Vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * distance;
}
} // namespace

void TutorialHand::OnLateFrame() {
    // The ring is optional here, but the sequence widgets need one, as they use it without asking.
    if (tapImage) {
        Ring()->SetLocalPosition(Hand()->LocalPosition());
    }
}

void TutorialHand::DrawGizmoLine(Vec2 from, Vec2 to) const {
    DrawDebugLine(Object()->TransformPoint({from, 0.0F}), Object()->TransformPoint({to, 0.0F}), Utilities::GizmoColor);
}

// Disabling kills the loop at any point of a pass, so scales and ring alpha may be left halfway.
// The reset comes before Compose, which may then choose other starting values.
void TutorialSequenceWidget::OnEnable() {
    Hand()->SetLocalScale(1.0F);
    Ring()->SetLocalScale(1.0F);
    tapImage->SetAlpha(0.0F);

    _tutorialSequence = Sequence::Create(this);
    Compose(_tutorialSequence);
    _tutorialSequence.SetLoops(Tween::Forever);
}

void TutorialSequenceWidget::AppendPress(const Sequence& loop, float duration) const {
    loop.Append(TweenScale(Hand(), PressedScale, duration))
        .Join(DOColorAlpha(tapImage, 1.0F, duration).SetEase(Ease::InCubic));
}

void TutorialSequenceWidget::AppendLift(const Sequence& loop, float duration) const {
    loop.Append(TweenScale(Hand(), 1.0F, duration)).Join(DOColorAlpha(tapImage, 0.0F, duration).SetEase(Ease::InCubic));
}

Tween TutorialSequenceWidget::MoveHand(Vec2 to, float duration) const {
    return TweenLocalMove(Hand(), {to, Hand()->LocalPosition().z}, duration);
}

void TutorialSequenceWidget::ReturnHandToOrigin() const {
    // Position and hand alpha are not part of the reset in OnEnable, and a swipe cut short leaves
    // the hand displaced and faded.
    Hand()->SetLocalPosition({});
    Ring()->SetLocalPosition({});
    handImage->SetAlpha(1.0F);
}

void TutorialTapWidget::Compose(const Sequence& loop) {
    constexpr float RingEndScale = 2.0F;
    const float half = animationTime / 2.0F;

    loop.AppendInterval(pauseTime).Append(TweenScale(Hand(), PressedScale, half));
    // A tween of no length: the ring appears at once when the hand is fully down.
    loop.Append(DOColorAlpha(tapImage, 1.0F, 0.0F));
    AppendLift(loop, half);
    // Joins the lift just appended, so the ring grows while it fades. It has to stay behind
    // AppendLift.
    loop.Join(TweenScale(Ring(), RingEndScale, half));
}

void TutorialHoldWidget::Compose(const Sequence& loop) {
    constexpr float RingStartScale = 0.75F;
    constexpr float RingEndScale = 1.25F;
    // Replaces the scale of 1 that OnEnable has just set.
    Ring()->SetLocalScale(RingStartScale);

    // With a hold of 2 seconds the ring's alpha runs four times 0.5 seconds, up, down, up, down,
    // and so ends unseen. Its scale grows twice for 1 second each, once for each pulse. Other loop
    // counts would need other divisors to fill the hold exactly.
    loop.AppendInterval(pauseTime)
        .Append(TweenScale(Hand(), PressedScale, tapAnimationTime))
        .Join(DOColorAlpha(tapImage, 1.0F, holdAnimationTime / 4.0F).SetEase(Ease::InSine).SetLoops(4, LoopType::Yoyo))
        .Join(TweenScale(Ring(), RingEndScale, holdAnimationTime / 2.0F).SetEase(Ease::Linear).SetLoops(2))
        .Append(TweenScale(Hand(), 1.0F, tapAnimationTime));
}

void TutorialSwipeWidget::Compose(const Sequence& loop) {
    ReturnHandToOrigin();

    loop.AppendInterval(pauseTime);
    AppendPress(loop, tapAnimationTime);
    // There is no lift: hand and ring fade out on the way, and the next pass starts with the hand
    // opaque again.
    loop.Append(MoveHand(Toward(swipeAngle, swipeDistance), swipeAnimationTime))
        .Join(DOColorAlpha(handImage, 0.0F, swipeAnimationTime).SetEase(Ease::InQuad))
        .Join(DOColorAlpha(tapImage, 0.0F, swipeAnimationTime).SetEase(Ease::InQuad));
}

void TutorialSwipeWidget::DrawGizmos() const {
    DrawGizmoLine({}, Toward(swipeAngle, swipeDistance));
}

void TutorialSliderWidget::Compose(const Sequence& loop) {
    // A slide time of 2 seconds gives a rest of 0.2 and quarters of 0.45. The legs take 0.45, 0.9
    // and 0.45 seconds, which with the rest makes 2 again.
    const float rest = 0.1F * slideAnimationTime;
    const float quarter = (slideAnimationTime - rest) / 4.0F;
    const Vec2 end = Toward(slideAngle, slideDistance / 2.0F);
    ReturnHandToOrigin();

    loop.AppendInterval(pauseTime);
    AppendPress(loop, tapAnimationTime);
    // The middle leg covers twice the distance in twice the time. The eases slow the hand at both
    // turns and let it pass the middle at speed.
    loop.Append(MoveHand(-end, quarter).SetEase(Ease::OutSine))
        .Append(MoveHand(end, 2.0F * quarter).SetEase(Ease::InOutSine))
        .Append(MoveHand({}, quarter).SetEase(Ease::InSine))
        .AppendInterval(rest);
    AppendLift(loop, tapAnimationTime);
}

void TutorialSliderWidget::DrawGizmos() const {
    const Vec2 end = Toward(slideAngle, slideDistance / 2.0F);
    DrawGizmoLine(-end, end);
}

void TutorialDragDropWidget::Compose(const Sequence& loop) {
    // Two long and two short pauses add up to pauseTime: 0.35 + 0.15 + 0.15 + 0.35 = 1.
    const float longPause = 0.35F * pauseTime;
    const float shortPause = 0.15F * pauseTime;
    ReturnHandToOrigin();

    loop.AppendInterval(longPause);
    AppendPress(loop, tapAnimationTime);
    // The target's position is read when the loop is composed, so a target that moves later is
    // followed only after the hint is enabled again.
    loop.AppendInterval(shortPause)
        .Append(TweenLocalMove(Hand(), dropTarget->LocalPosition(), moveAnimationTime).SetEase(Ease::OutSine))
        .AppendInterval(shortPause);
    AppendLift(loop, tapAnimationTime);
    loop.AppendInterval(longPause);
}

Vec2 TutorialEightWidget::PointAt(float share) const {
    // The vertical sine runs twice as fast, which makes the two loops. With the default size,
    // share 0 is the crossing, 0.125 is about (141, -70), 0.25 is (200, 0), and 0.5 is the
    // crossing again.
    return shapeSize * Vec2(std::sin(2.0F * Pi * share), -std::sin(4.0F * Pi * share));
}

void TutorialEightWidget::OnFrame() {
    // At 5 seconds with an animationTime of 2 the remainder is 1, which is half the figure.
    // Widgets with equal times move in step, whenever they were enabled.
    const float share = Progress(static_cast<float>(std::fmod(Time::Now(), animationTime)), animationTime);
    Hand()->SetLocalPosition({PointAt(share), _handStartPosition.z});
}

void TutorialEightWidget::DrawGizmos() const {
    constexpr float Step = 1.0F / Utilities::GizmoSegments;
    // The last segment ends at share 1, the same point as share 0, and so closes the figure.
    for (int segment = 0; segment < Utilities::GizmoSegments; ++segment) {
        const float share = static_cast<float>(segment) * Step;
        DrawGizmoLine(PointAt(share), PointAt(share + Step));
    }
}

} // namespace Tovarin::UI::Widgets
