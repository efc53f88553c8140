/*
 * Drives tweens through simulated time and checks where they leave an object. A test starts a
 * tween, advances the clock with RunSeconds and reads the pose at chosen moments. The fixture's
 * object starts at the origin with a scale of one, so the expected values can be worked out by
 * hand. The easing curves are sampled directly at the end, without any object.
 */
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

class TweenTest : public Testing::EngineTest {
protected:
    float X() const { return object->LocalPosition().x; }
    Tween LinearX(float to, float duration) const {
        return TweenLocalMoveX(object, to, duration).SetEase(Ease::Linear);
    }

    Ref<SceneObject> object = SceneObject::Create("Tweened");
};

TEST_F(TweenTest, ReadsItsStartWhenItFirstMovesAndEasesOutQuad) {
    int completions = 0;
    const Tween tween = TweenLocalMoveX(object, 10.0F, 1.0F).OnComplete([&] { ++completions; });
    // Moving the object after the tween was made shows when the start is read: OutQuad reaches
    // 0.75 at half time, so 2 + 8 * 0.75 = 8, while a start read at creation would give 7.5.
    object->SetLocalPosition({2.0F, 0.0F, 0.0F});
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 8.0F, 0.001F);

    RunSeconds(0.5);
    EXPECT_EQ(X(), 10.0F);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrReverse) {
    const std::pair<LoopType, float> cases[] = {{LoopType::Restart, 1.0F}, {LoopType::Yoyo, 3.0F}};
    for (const auto& [type, expected] : cases) {
        object->SetLocalPosition({});
        LinearX(4.0F, 1.0F).SetLoops(Tween::Forever, type);
        // A quarter into the second loop, Restart has gone from 0 to 1 again, while Yoyo has come
        // back from 4 to 3.
        RunSeconds(1.25);
        EXPECT_NEAR(X(), expected, 0.001F);
        // An endless tween would go on moving the object during the next case.
        KillTweens(object);
    }
}

TEST_F(TweenTest, SequenceChainsStartValuesAndRewindsEachLoop) {
    int callbacks = 0;
    Sequence::Create(object)
        .AppendInterval(0.5F)
        .Append(LinearX(2.0F, 1.0F))
        .Join(TweenScale(object, 3.0F, 0.0F))
        .Append(DelayedCall({}, 0.0F, [&] { ++callbacks; }))
        .Append(LinearX(6.0F, 1.0F))
        .SetLoops(3);
    // The second move begins at 1.5 seconds from the 2 that the first one left, so at 2.0 it is
    // halfway to 6.
    RunSeconds(2.0);
    EXPECT_NEAR(X(), 4.0F, 0.001F);
    EXPECT_EQ(object->LocalScale().x, 3.0F);

    // A loop lasts 2.5 seconds. At 2.75 the second one is still in its opening interval, with
    // position and scale rewound.
    RunSeconds(0.75);
    EXPECT_EQ(X(), 0.0F);
    EXPECT_EQ(object->LocalScale().x, 1.0F);

    RunSeconds(10.0);
    EXPECT_EQ(X(), 6.0F);
    EXPECT_EQ(callbacks, 3);
}

TEST_F(TweenTest, PausesRestartsCompletesAndFollowsTheTimeScale) {
    const Tween tween = LinearX(4.0F, 1.0F).SetKeepAlive();
    RunSeconds(0.25);
    tween.Pause();
    RunSeconds(1.0);
    EXPECT_NEAR(X(), 1.0F, 0.001F);
    tween.Complete();
    EXPECT_EQ(X(), 4.0F);

    Time::SetScale(0.0F);
    tween.Restart();
    bool wasCalled = false;
    DelayedCall(object, 0.5F, [&] { wasCalled = true; }).SetUnscaled();
    RunSeconds(1.0);
    EXPECT_EQ(X(), 0.0F);
    EXPECT_TRUE(wasCalled);
}

TEST_F(TweenTest, JumpAndShakeLeaveTheRestPoseAndReturnToIt) {
    const std::function<Tween()> tweens[] = {[&] { return TweenLocalJump(object, {}, -1.0F, 1, 1.0F); },
                                             [&] { return TweenShakePosition(object, Vec3(1.0F), 1.0F); }};
    for (const auto& start : tweens) {
        start();
        RunSeconds(0.1);
        EXPECT_GT(glm::length(object->LocalPosition()), 0.3F);
        RunSeconds(0.9);
        EXPECT_EQ(object->LocalPosition(), Vec3(0.0F));
    }
}

TEST_F(TweenTest, PunchSwingsOutAndBack) {
    TweenPunchRotation(object, {0.0F, 0.0F, 30.0F}, 1.0F);
    RunSeconds(0.1);
    EXPECT_NEAR(object->LocalEuler().z, 30.0F, 0.1F);
    RunSeconds(0.9);
    EXPECT_EQ(object->LocalEuler(), Vec3(0.0F));
}

TEST_F(TweenTest, NeverRunsForATargetThatWasDestroyedBeforeItBegan) {
    int calls = 0;
    DestroyImmediate(object);
    // The weights tell the calls apart: a sum of 10 means that only the call without a target ran,
    // 11 that both did.
    DelayedCall(object, 0.1F, [&] { calls += 1; });
    DelayedCall({}, 0.1F, [&] { calls += 10; });
    RunSeconds(0.2);
    EXPECT_EQ(calls, 10);
}

TEST(EaseTest, EveryEaseIsContinuousFromZeroToOne) {
    constexpr int Steps = 2000;
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        float previous = 0.0F;
        for (int step = 0; step <= Steps; ++step) {
            const float value = Evaluate(static_cast<Ease>(index), static_cast<float>(step) / Steps);
            ASSERT_NEAR(value, previous, 0.04F) << "ease " << index << " at step " << step;
            previous = value;
        }
    }
}

} // namespace
} // namespace Engine
